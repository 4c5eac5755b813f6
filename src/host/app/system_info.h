#pragma once

#include <cstdint>
#include <string>

namespace host {

/// What the device says of itself, for reports. The host fills what it knows of the machine it runs on; the rest keeps
/// the defaults that a device without the facility reports. Tests may set any of it. Main thread.
struct SystemInfo {
    float batteryLevel = -1;  ///< 0 to 1; -1 where unknown.
    std::string deviceModel;
    std::string deviceName;
    std::string deviceUniqueIdentifier;
    int graphicsDeviceID = 0;
    std::string graphicsDeviceName;
    std::string graphicsDeviceType = "OpenGLES3";
    std::string graphicsDeviceVendor;
    std::string graphicsDeviceVersion = "OpenGL ES 3.1";
    int graphicsMemorySize = 0;  ///< Mebibytes.
    int graphicsShaderLevel = 45;
    int maxTextureSize = 4096;
    std::string operatingSystem;
    int processorCount = 1;
    int processorFrequency = 0;  ///< Megahertz.
    std::string processorType;

    // Memory, in bytes.
    std::int64_t scriptHeapSize = 0;
    std::int64_t scriptHeapUsed = 0;
    std::int64_t engineAllocated = 0;
    std::int64_t engineReserved = 0;

    // What the GPU supports.
    bool supportsEtc2Rgba8 = true;
    bool supportsEtc2Rgb = true;
    bool supportsAstc6x6 = false;
    bool supportsDefaultHdrTarget = true;
    bool supportsDepthTarget = true;
    bool supportsInstancing = true;
};

SystemInfo& systemInfo();

}  // namespace host

#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/files.h"
#include "base/ordered_map.h"
#include "base/type_fwd.h"

// Facts about the running application and its device. They are plain fields: the player sets them at start-up, tests
// set what they need, and the client reads them. Main thread, or any thread for what no longer changes.
namespace host {

enum class Platform { Android, IOS, Windows, MacOS, Linux };
void describe(base::TypeBuilder<Platform>& type);

enum class Reachability { None, Carrier, LocalNetwork };

struct Application {
    Platform platform = Platform::Android;
    bool isEditor = false;
    /// False is the editor's edit mode, in which behaviours run only when they ask to.
    bool isPlaying = true;
    std::string productName = "Ovix";
    std::string version = "1.0";

    // Folders, without a trailing "/".
    std::string dataPath;            ///< The application package.
    std::string streamingPath;       ///< Its files that are read as they are.
    std::string persistentDataPath;  ///< The device's storage, which outlasts the run.
    std::string temporaryCachePath;

    Reachability reachability = Reachability::LocalNetwork;
    int targetFrameRate = -1;
    bool runInBackground = false;

    /// The engine's own reporting. Stored only.
    struct Analytics {
        bool enabled = true;
        bool deviceStats = true;
        bool initializeOnStartup = true;
        bool limitUserTracking = true;
        bool performanceReporting = true;
    } analytics;

    /// The defaults of the tween library, which the game configures once. Stored only.
    struct TweenDefaults {
        bool initialized = false;
        bool recycleAllByDefault = false;
        bool useSafeMode = true;
        bool linearEase = false;         ///< Else the library's own default easing.
        bool independentUpdate = false;  ///< Tweens run on real time, untouched by the time scale.
    } tweens;

    /// What the build was given in place of constants in the code: keys, passwords, ids. Never to be logged.
    base::OrderedMap<std::string, std::string> settings;
    std::string setting(std::string_view name, std::string_view fallback = {}) const;

    /// Set once somebody has asked to quit; the player ends after that frame.
    std::optional<int> exitCode;
    /// The first request decides the code.
    void quit(int code = 0);

    bool isMobile() const { return !isEditor && (platform == Platform::Android || platform == Platform::IOS); }
};

struct DeviceInfo {
    std::string uniqueId = "host-device";
    std::string model = "Host";
    std::string name = "host";
    std::string operatingSystem = "Linux";
    std::string processorType = "generic";
    int processorCount = 8;
    int systemMemoryMb = 4096;
};

/// In bytes.
struct MemoryCounters {
    std::int64_t scriptHeapSize = 0;
    std::int64_t scriptHeapUsed = 0;
    std::int64_t engineAllocated = 0;
    std::int64_t engineReserved = 0;
};

struct Screen {
    int width = 1280;
    int height = 720;
    bool fullScreen = true;
    bool neverSleep = false;
};

Application& application();
DeviceInfo& deviceInfo();
Screen& screen();
/// Measured at the call, from the process's own heap.
MemoryCounters memoryCounters();

}  // namespace host

/*
 * Builds two plain-text reports about the device and the running game, one label and value to a
 * line. Each public function fills a vector of lines from the host's system information, lets
 * addGameInfo append the version lines and joins everything with newlines. Nothing is kept between
 * calls, so the text is built anew each time.
 */
#include "extras/debug/debug_util.h"

#include <vector>

#include "base/format.h"
#include "common/config/game_cfg.h"
#include "host/app/application.h"
#include "host/app/system_info.h"

namespace ovix::extras::DebugUtil {
namespace {

// Divides as double and narrows only the result, because a float holds whole numbers exactly only
// up to 2^24. For example, 1,572,864 bytes give 1.5.
float mebibytes(std::int64_t bytes) { return static_cast<float>(static_cast<double>(bytes) / (1024.0 * 1024.0)); }

// The newline goes before a line, and only once the text has content, so "a" and "b" give "a\nb"
// with none at the end. An empty first line would vanish, but both reports start with a heading.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
    return text;
}

// Appends to the caller's vector, so the place of this section in the report depends on when it is
// called.
void addGameInfo(std::vector<std::string>& lines) {
    // Until the hot-update code sets the version, the three lines stand empty.
    const auto& version = common::GameCfg::version;
    lines.push_back("GameInfo:---------------");
    lines.push_back(base::format("codeVersion       ：{0}", version ? version->codeVersion().versionStr() : ""));
    lines.push_back(base::format("resVersion       ：{0}", version ? version->resVersion().versionStr() : ""));
    lines.push_back(
        base::format("BattleVersion       ：{0}", version ? std::to_string(version->battleVersion()) : std::string()));
}

}  // namespace

// The text holds the device's name and unique identifier, so a report can be matched to one
// device. The two memory lines are in mebibytes and order their halves differently: the script
// line gives size/used, the engine line allocated/reserved.
std::string getSystemInfo() {
    const host::SystemInfo& info = host::systemInfo();
    // The list order is the report order. Labels end in a full-width colon and headings in an
    // ASCII one, which matters to whatever splits these lines.
    std::vector<std::string> lines{
        "SystemInfo:---------------",
        base::format("batteryLevel           ：{0}", info.batteryLevel),
        base::format("deviceModel            ：{0}", info.deviceModel),
        base::format("deviceName             ：{0}", info.deviceName),
        base::format("deviceUniqueIdentifier ：{0}", info.deviceUniqueIdentifier),
        base::format("graphicsDeviceID       ：{0}", info.graphicsDeviceID),
        base::format("graphicsDeviceName     ：{0}", info.graphicsDeviceName),
        base::format("graphicsDeviceType     ：{0}", info.graphicsDeviceType),
        base::format("graphicsDeviceVendor   ：{0}", info.graphicsDeviceVendor),
        base::format("graphicsDeviceVersion  ：{0}", info.graphicsDeviceVersion),
        base::format("graphicsMemorySize     ：{0}", info.graphicsMemorySize),
        base::format("graphicsShaderLevel    ：{0}", info.graphicsShaderLevel),
        base::format("maxTextureSize         ：{0}", info.maxTextureSize),
        base::format("operatingSystem        ：{0}", info.operatingSystem),
        base::format("processorCount         ：{0}", info.processorCount),
        base::format("processorFrequency         ：{0}", info.processorFrequency),
        base::format("processorType         ：{0}", info.processorType),
        base::format("scriptMemorySize       ：{0}/{1}", mebibytes(info.scriptHeapSize),
                     mebibytes(info.scriptHeapUsed)),
        base::format("engineMemorySize       ：{0}/{1}", mebibytes(info.engineAllocated),
                     mebibytes(info.engineReserved)),
    };
    addGameInfo(lines);
    return joined(lines);
}

// Covers format support and file paths, which getSystemInfo leaves out. Both ASTC lines print the
// same flag, supportsAstc6x6, while the two ETC2 formats have a flag each.
std::string getExtendSystemInfo() {
    const host::SystemInfo& info = host::systemInfo();
    const host::Application& application = host::application();
    std::vector<std::string> lines{
        "extend SystemInfo:---------------",
        base::format("support  ETC2_RGBA8      ：{0}", info.supportsEtc2Rgba8),
        base::format("support  ETC2_RGB      ：{0}", info.supportsEtc2Rgb),
        base::format("support  ASTC_RGB_6x6      ：{0}", info.supportsAstc6x6),
        base::format("support  ASTC_RGBA_6x6      ：{0}", info.supportsAstc6x6),
        base::format("supportRT  DefaultHDR      ：{0}", info.supportsDefaultHdrTarget),
        base::format("supportRT  Depth      ：{0}", info.supportsDepthTarget),
        base::format("supportRT  GPU Instancing      ：{0}", info.supportsInstancing),
        "FilePath:---------------",
        base::format("streamingAssetsPath        ：{0}", application.streamingPath),
        base::format("persistentDataPath         ：{0}", application.persistentDataPath),
        base::format("verionName         ：{0}", application.version),
    };
    // The same closing section as in getSystemInfo, so either report shows the game's versions
    // when read alone.
    addGameInfo(lines);
    return joined(lines);
}

}  // namespace ovix::extras::DebugUtil

#include "common/config/game_version.h"

#include "base/number.h"
#include "base/text.h"
#include "common/core/loger.h"

namespace ovix::common {

VersionInfo::VersionInfo(std::string_view version) {
    const std::vector<std::string> parts = base::split(version, ".");
    if (parts.size() < 2) {
        Loger::LogError(base::format("版本号信息错误: {0}", version));
        return;
    }
    _majorVersion = base::parse<int>(parts[0]);
    _minorVersion = base::parse<int>(parts[1]);
    _versionStr = base::trim(version);
}

GameVersion::GameVersion(std::string cfg) : _cfgTxt(std::move(cfg)) {
    for (const std::string& line : base::split(_cfgTxt, "\n")) {
        const auto value = [&line] { return base::split(line, ":")[1]; };
        if (line.starts_with("ResV:")) _resVersion = VersionInfo(value());
        if (line.starts_with("CodeV:")) _codeVersion = VersionInfo(value());
        if (line.starts_with("BattleV:")) _battleVersion = base::parse<std::uint32_t>(value());
    }
    if (_battleVersion == 0) _battleVersion = 1;
}

}  // namespace ovix::common

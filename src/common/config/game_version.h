#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ovix::common {

/// A "major.minor" version. Further parts are ignored.
class VersionInfo {
public:
    /// A text without a "." logs an error and reads as 0.1. Throws FormatError for a part that is no number.
    explicit VersionInfo(std::string_view version);

    int majorVersion() const { return _majorVersion; }
    int minorVersion() const { return _minorVersion; }
    /// The whole text, trimmed; empty when it had no ".".
    const std::string& versionStr() const { return _versionStr; }

    bool isMajorVersionBig(const VersionInfo& v) const { return _majorVersion > v._majorVersion; }
    bool isMinorVersionSame(const VersionInfo& v) const { return _minorVersion == v._minorVersion; }
    bool isBig(const VersionInfo& v) const { return numbers() > v.numbers(); }
    bool isSame(const VersionInfo& v) const { return numbers() == v.numbers(); }

private:
    std::pair<int, int> numbers() const { return {_majorVersion, _minorVersion}; }

    int _majorVersion = 0;
    int _minorVersion = 1;
    std::string _versionStr;
};

/// A parsed version text, of lines such as "ResV:1.2", "CodeV:3.4" and "BattleV:7".
class GameVersion {
public:
    /// The last line of a kind counts. A missing version is 0.1, and a battle version is at least 1.
    explicit GameVersion(std::string cfg);

    const VersionInfo& codeVersion() const { return _codeVersion; }
    const VersionInfo& resVersion() const { return _resVersion; }
    std::uint32_t battleVersion() const { return _battleVersion; }
    /// The text that it was built from.
    const std::string& cfgTxt() const { return _cfgTxt; }

    void setCodeVersion(VersionInfo version) { _codeVersion = std::move(version); }
    void setResVersion(VersionInfo version) { _resVersion = std::move(version); }
    void setBattleVersion(std::uint32_t version) { _battleVersion = version; }
    void setCfgTxt(std::string text) { _cfgTxt = std::move(text); }

private:
    VersionInfo _codeVersion{"0.1"};
    VersionInfo _resVersion{"0.1"};
    std::uint32_t _battleVersion = 0;
    std::string _cfgTxt;
};

}  // namespace ovix::common

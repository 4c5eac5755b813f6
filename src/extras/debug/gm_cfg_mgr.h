#pragma once

#include <string>
#include <vector>

#include "common/core/singleton.h"

namespace ovix::common {
class XmlHelper;
}

namespace ovix::extras {

/// One GM command of the developer panel, with the literal lines that it sends to the game server.
struct GmCmdCfg {
    std::vector<std::string> realCmdList;
    bool helpCmd = false;
    std::string name;

    /// Reads a `cmd` element. Throws FormatError for a range whose ends are not integers or that has more than
    /// 100,000 entries.
    void parse(const common::XmlHelper& node);
};

struct GmGroupCfg {
    std::vector<GmCmdCfg> cmdList;
    std::string name;

    void parse(const common::XmlHelper& node);
};

/// The catalogue of GM commands from "gmCfg.xml", which the game's configuration loader serves. It is read on first
/// use and kept for the process; a damaged file throws there and leaves no catalogue. Main thread.
class GmCfgMgr : public Engine::Singleton<GmCfgMgr> {
public:
    /// Needs `HotBridge::IOtherAdapter::loadCfg`.
    GmCfgMgr();

    /// Writes the catalogue as compact JSON to "_cfg/GMJson" in the application's data folder, for editor tools. A
    /// failed write is logged.
    void ToJson() const;
    /// The text that `ToJson` writes.
    std::string jsonText() const;

    std::vector<GmGroupCfg> groupList;
};

/// The lines of one `item`: `value` followed by `param` with its commas as blanks, or, where the first parameter is a
/// range "a-b", one line a number from a to b followed by the other parameters. Throws FormatError, adding no line,
/// for ends that are not integers and for a range of more than 100,000 entries.
void expandGmItem(const std::string& value, const std::string& param, std::vector<std::string>& lines);

}  // namespace ovix::extras

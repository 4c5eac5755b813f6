#pragma once

#include <cstdint>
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

    /// Reads a `cmd` element, its lines taking their bytes from `room` (see `expandGmItem`).
    void parse(const common::XmlHelper& node, std::int64_t& room);
};

struct GmGroupCfg {
    std::vector<GmCmdCfg> cmdList;
    std::string name;

    void parse(const common::XmlHelper& node, std::int64_t& room);
};

/// The catalogue of GM commands from "gmCfg.xml", which the game's configuration loader serves. It is read on first
/// use and kept for the process; a damaged file throws there and leaves no catalogue. Main thread.
class GmCfgMgr : public Engine::Singleton<GmCfgMgr> {
public:
    /// The bytes that the lines of a whole catalogue may take, each line counted as its characters and the string that
    /// holds them: 16 MiB, over a quarter of a million lines of 30 characters, far beyond a menu of thousands of
    /// commands. Without it a few hundred bytes of wide ranges would make millions of lines.
    static constexpr std::int64_t maximumBytes = std::int64_t{1} << 24;

    /// Needs `HotBridge::IOtherAdapter::loadCfg`. Throws FormatError for a damaged file, and for one whose lines
    /// would take more than `maximumBytes`.
    GmCfgMgr();

    /// Writes the catalogue as compact JSON to "_cfg/GMJson" in the application's data folder, for editor tools. A
    /// failed write is logged.
    void ToJson() const;
    /// The text that `ToJson` writes.
    std::string jsonText() const;

    std::vector<GmGroupCfg> groupList;
};

/// The lines of one `item`: `value` followed by `param` with its commas as blanks, or, where the first parameter is a
/// range "a-b", one line a number from a to b followed by the other parameters. Their bytes, each line counted as
/// its characters and its string, are taken from `room` before any line is built. Throws FormatError, adding no line
/// and taking nothing, for ends that are not integers, for a range of more than 100,000 entries and for lines that need
/// more than `room`.
void expandGmItem(const std::string& value, const std::string& param, std::vector<std::string>& lines,
                  std::int64_t& room);

}  // namespace ovix::extras

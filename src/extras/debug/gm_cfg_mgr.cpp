#include "extras/debug/gm_cfg_mgr.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "base/format.h"
#include "base/json.h"
#include "base/number.h"
#include "base/text.h"
#include "common/bridge/game_callbacks.h"
#include "common/files/file_util.h"
#include "common/text/xml_helper.h"
#include "host/app/application.h"

namespace ovix::extras {
namespace {

/// Far more than any menu offers; a longer range is a damaged file, not billions of lines to build.
constexpr std::int64_t maximumRangeEntries = 100'000;

std::int64_t rangeEnd(const std::string& text) {
    // A negative first number splits at its own minus sign, and so fails here. The ends are 32-bit numbers, as the
    // server reads them: a larger one is no number, rather than billions of lines.
    const auto value = base::tryParse<std::int32_t>(text);
    if (!value) throw base::FormatError("A GM command's range has an end that is not a whole number: \"" + text + "\"");
    return *value;
}

/// The digits of all the numbers from `from` to `to`, which are not negative; 0 when `from` is above `to`.
std::int64_t digitsFrom(std::int64_t from, std::int64_t to) {
    std::int64_t digits = 0;
    for (std::int64_t length = 1, low = 0, high = 9; low <= to; ++length, low = high + 1, high = high * 10 + 9)
        digits += length * std::max<std::int64_t>(0, std::min(to, high) - std::max(from, low) + 1);
    return digits;
}

/// What a line costs beyond its characters: the string that holds it, which for a short line is most of it.
constexpr std::int64_t lineCost = sizeof(std::string);

/// Takes from `room` the bytes of lines about to be built.
void take(std::int64_t bytes, std::int64_t& room) {
    if (bytes > room)
        throw base::FormatError(
            base::format("The GM catalogue's command lines would take more than {0} bytes", GmCfgMgr::maximumBytes));
    room -= bytes;
}

}  // namespace

void expandGmItem(const std::string& value, const std::string& param, std::vector<std::string>& lines,
                  std::int64_t& room) {
    const std::vector<std::string> parts = base::split(param, ",");
    const std::vector<std::string> first = base::split(parts[0], "-");
    if (first.size() == 1) {
        take(std::ssize(value) + 1 + std::ssize(param) + lineCost, room);
        lines.push_back(value + " " + base::replaceAll(param, ",", " "));
        return;
    }
    // 64 bits, so that a range ending at the largest int still ends.
    const std::int64_t from = rangeEnd(first[0]);
    const std::int64_t to = rangeEnd(first[1]);
    if (to - from >= maximumRangeEntries)
        throw base::FormatError(
            base::format("A GM command's range \"{0}\" has more than {1} entries", parts[0], maximumRangeEntries));
    std::string rest;
    for (std::size_t j = 1; j < parts.size(); ++j) rest += " " + parts[j];
    // Each line: the value, a blank, the number, the rest and its string.
    const std::int64_t count = std::max<std::int64_t>(0, to - from + 1);
    take(count * (std::ssize(value) + 1 + std::ssize(rest) + lineCost) + digitsFrom(from, to), room);
    for (std::int64_t k = from; k <= to; ++k) lines.push_back(value + " " + std::to_string(k) + rest);
}

void GmCmdCfg::parse(const common::XmlHelper& node, std::int64_t& room) {
    name = node.Attribute("name");
    const std::string help = base::toLower(base::trim(node.Attribute("helpCmd")));
    helpCmd = help == "1" || help == "true";
    realCmdList.clear();
    for (const common::XmlHelper& item : node.TraverseChildren("item"))
        expandGmItem(item.Attribute("value"), item.Attribute("param"), realCmdList, room);
}

void GmGroupCfg::parse(const common::XmlHelper& node, std::int64_t& room) {
    name = node.Attribute("name");
    cmdList.clear();
    for (const common::XmlHelper& child : node.TraverseChildren("cmd")) cmdList.emplace_back().parse(child, room);
}

GmCfgMgr::GmCfgMgr() {
    const std::string text = HotBridge::IOtherAdapter::loadCfg("gmCfg.xml");
    const common::XmlHelper root = common::XmlHelper::LoadXml(text);
    std::int64_t room = maximumBytes;
    for (const common::XmlHelper& child : root.TraverseChildren("group")) groupList.emplace_back().parse(child, room);
}

std::string GmCfgMgr::jsonText() const {
    base::Json groups = base::Json::array();
    for (const GmGroupCfg& group : groupList) {
        base::Json commands = base::Json::array();
        for (const GmCmdCfg& command : group.cmdList)
            commands.push_back(
                {{"realCmdList", command.realCmdList}, {"helpCmd", command.helpCmd}, {"name", command.name}});
        groups.push_back({{"cmdList", std::move(commands)}, {"name", group.name}});
    }
    return base::jsonText(groups);
}

void GmCfgMgr::ToJson() const {
    common::CFileUtil::WriteAllText(base::Path(host::application().dataPath) / "_cfg/GMJson", jsonText());
}

}  // namespace ovix::extras

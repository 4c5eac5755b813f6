/*
 * Turns delimited configuration text into numbers, vectors and tuples along two paths. The lenient
 * path splits once, at either character of SplitChats, and reads a bad piece as 0; ParseInts,
 * ParseUints and ParseVector3 take it. The strict path splits twice, into groups and then items,
 * and throws on a bad piece; ParsePairs and ParseTriples take it.
 */
#include "common/text/parse_helper.h"

#include "base/error.h"
#include "base/text.h"

namespace ovix::common {
namespace {

template <class Number>
std::vector<Number> parseLeniently(std::string_view text) {
    std::vector<Number> numbers;
    for (const std::string& piece : base::split(text, ParseHelper::SplitChats))
        numbers.push_back(base::parseOr<Number>(piece));
    return numbers;
}

// The index pack picks the items of a group by position: with 0, 1 and the separators '|' and ':',
// "1:2|3:4" gives {1, 2} and {3, 4}. Items past the last index are ignored.
template <class Group, int... index>
std::vector<Group> parseGroups(std::string_view text, char groupSplit, char itemSplit) {
    std::vector<Group> groups;
    for (const std::string& group : base::split(text, {&groupSplit, 1})) {
        const std::vector<std::string> items = base::split(group, {&itemSplit, 1});
        groups.push_back({base::parse<std::uint32_t>(base::at(items, index))...});
    }
    return groups;
}

}  // namespace

bool ParseHelper::ParseBool(std::string_view text) {
    text = base::trim(text);
    return text == "1" || base::equalsIgnoringCase(text, "true");
}

host::Vec3 ParseHelper::ParseVector3(std::string_view text) {
    std::vector<float> parts = parseLeniently<float>(text);
    // Pads with 0 or cuts to three, so "1,2" gives (1, 2, 0) and the indexing below stays in
    // range.
    parts.resize(3);
    return {parts[0], parts[1], parts[2]};
}

std::vector<int> ParseHelper::ParseInts(std::string_view text) { return parseLeniently<int>(text); }

std::vector<std::uint32_t> ParseHelper::ParseUints(std::string_view text) {
    return parseLeniently<std::uint32_t>(text);
}

std::vector<ParseHelper::UintPair> ParseHelper::ParsePairs(std::string_view str, char groupSplit, char itemSplit) {
    return parseGroups<UintPair, 0, 1>(str, groupSplit, itemSplit);
}

std::vector<ParseHelper::UintTriple> ParseHelper::ParseTriples(std::string_view str, char groupSplit, char itemSplit) {
    return parseGroups<UintTriple, 0, 1, 2>(str, groupSplit, itemSplit);
}

}  // namespace ovix::common

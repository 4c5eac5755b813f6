/*
 * Reads the children and attributes of the wrapped element, which every method here reaches
 * through node(). The child lookups consume the lazy range of TraverseChildren, while Children()
 * keeps a cache of its own. The list getters share listOrEmpty, which tells an absent attribute
 * from an empty one.
 */
#include "common/text/xml_helper.h"

namespace ovix::common {
namespace {

// Taking the parser as a function pointer lets one body serve parsers with and without separators.
// An absent attribute skips the parser and gives an empty list, whereas an empty one read by
// ParseInts gives a single 0.
template <class List, class... Separators>
List listOrEmpty(const XmlElement& element, std::string_view name, List (*parse)(std::string_view, Separators...),
                 Separators... separators) {
    const std::string* text = element.attributes.find(name);
    return text ? parse(*text, separators...) : List();
}

}  // namespace

const std::vector<XmlHelper>& XmlHelper::Children() const {
    // An empty cache also stands for an element without children; the loop then runs again and
    // adds nothing.
    if (_Children.empty())
        for (const auto& child : node().children) _Children.emplace_back(child);
    return _Children;
}

std::optional<XmlHelper> XmlHelper::FindFirstChild(std::string_view childTag) const {
    // Must not be const: a filter view remembers its first match in begin(), so it has no const
    // begin(). That also spares front() a second search after empty().
    auto found = TraverseChildren(std::string(childTag));
    return found.empty() ? std::nullopt : std::optional(found.front());
}

std::vector<XmlHelper> XmlHelper::FindChilds(std::string_view tag) const {
    auto found = TraverseChildren(std::string(tag));
    return {found.begin(), found.end()};
}

std::vector<std::string> XmlHelper::getAllAttrContent() const {
    const auto values = node().attributes | std::views::values;
    return {values.begin(), values.end()};
}

std::string XmlHelper::Attribute(std::string_view name) const {
    const std::string* text = node().attributes.find(name);
    return text ? *text : std::string();
}

std::vector<int> XmlHelper::AttributeInts(std::string_view name) const {
    return listOrEmpty(node(), name, ParseHelper::ParseInts);
}

std::vector<std::uint32_t> XmlHelper::AttributeUints(std::string_view name) const {
    return listOrEmpty(node(), name, ParseHelper::ParseUints);
}

std::vector<ParseHelper::UintPair> XmlHelper::AttributePair(std::string_view name, char groupSplit,
                                                            char itemSplit) const {
    return listOrEmpty(node(), name, ParseHelper::ParsePairs, groupSplit, itemSplit);
}

std::vector<ParseHelper::UintTriple> XmlHelper::AttributeTriple(std::string_view name, char groupSplit,
                                                                char itemSplit) const {
    return listOrEmpty(node(), name, ParseHelper::ParseTriples, groupSplit, itemSplit);
}

}  // namespace ovix::common

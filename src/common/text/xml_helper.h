#pragma once

#include <optional>
#include <ranges>

#include "common/ids/res_id.h"
#include "common/text/cutil.h"
#include "common/text/parse_helper.h"
#include "common/text/xml_element.h"

namespace ovix::common {

/// Typed access to one XML element, which it keeps alive. An absent attribute or text reads as zero, false or empty.
/// A helper without an element throws NullReferenceError. One thread at a time.
class XmlHelper {
public:
    XmlHelper() = default;
    explicit XmlHelper(std::shared_ptr<const XmlElement> element) : _XmlNode(std::move(element)) {}

    /// The root element. Throws FormatError.
    static XmlHelper LoadXml(std::string_view xml) { return XmlHelper(XmlElement::parse(xml)); }

    const std::string& Tag() const { return node().tag; }

    int ChildrenCount() const { return static_cast<int>(node().children.size()); }
    /// Built on the first call.
    const std::vector<XmlHelper>& Children() const;
    /// A lazy range of the children with that tag. It may outlive this helper.
    auto TraverseChildren(std::string childTag) const {
        const auto hasTag = [owner = _XmlNode, tag = std::move(childTag)](const auto& child) {
            return child->tag == tag;
        };
        const auto wrap = [](const auto& child) { return XmlHelper(child); };
        return node().children | std::views::filter(hasTag) | std::views::transform(wrap);
    }
    std::optional<XmlHelper> FindFirstChild(std::string_view childTag) const;
    std::vector<XmlHelper> FindChilds(std::string_view tag) const;

    bool hasAttribute(std::string_view name) const { return node().attributes.contains(name); }
    /// The values, in document order.
    std::vector<std::string> getAllAttrContent() const;

    std::string Attribute(std::string_view name) const;
    std::uint32_t AttributeUint(std::string_view name) const { return ParseHelper::ParseUint(Attribute(name)); }
    int AttributeInt(std::string_view name) const { return ParseHelper::ParseInt(Attribute(name)); }
    float AttributeFloat(std::string_view name) const { return ParseHelper::ParseFloat(Attribute(name)); }
    bool AttributeBool(std::string_view name) const { return ParseHelper::ParseBool(Attribute(name)); }
    host::Vec2 AttributeVector2(std::string_view name) const { return ParseHelper::ParseVector2(Attribute(name)); }
    host::Vec3 AttributeVector3(std::string_view name) const { return ParseHelper::ParseVector3(Attribute(name)); }
    std::shared_ptr<Game::ResId> AttributeResId(std::string_view name) const {
        return Game::ResId::Parse(Attribute(name));
    }
    template <class T>
    T AttributeEnum(std::string_view name) const {
        return CUtil::GetValue<T>(Attribute(name)).value_or(T());
    }

    // For these an empty attribute is not an absent one: it is parsed.
    std::vector<int> AttributeInts(std::string_view name) const;
    std::vector<std::uint32_t> AttributeUints(std::string_view name) const;
    std::vector<ParseHelper::UintPair> AttributePair(std::string_view name, char groupSplit, char itemSplit) const;
    std::vector<ParseHelper::UintTriple> AttributeTriple(std::string_view name, char groupSplit, char itemSplit) const;

    const std::string& Value() const { return node().text; }
    int ValueInt() const { return ParseHelper::ParseInt(Value()); }
    std::uint32_t ValueUnit() const { return ParseHelper::ParseUint(Value()); }
    float ValueFloat() const { return ParseHelper::ParseFloat(Value()); }
    std::vector<int> ValueInts() const { return ParseHelper::ParseInts(Value()); }
    bool ValueBool() const { return ParseHelper::ParseBool(Value()); }
    std::shared_ptr<Game::ResId> ValueResId() const { return Game::ResId::Parse(Value()); }
    template <class T>
    T ValueEnum() const {
        return CUtil::GetValue<T>(Value()).value_or(T());
    }

private:
    const XmlElement& node() const { return base::deref(_XmlNode, "XML element"); }

    std::shared_ptr<const XmlElement> _XmlNode;
    mutable std::vector<XmlHelper> _Children;
};

}  // namespace ovix::common

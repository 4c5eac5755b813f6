#include "common/text/xml_element.h"

#include <pugixml.hpp>

#include "base/format.h"

namespace ovix::common {
namespace {

/// Keeps a hostile document from overflowing the stack.
constexpr int maximumDepth = 256;

std::shared_ptr<const XmlElement> convert(const pugi::xml_node& node, int depth) {
    if (depth > maximumDepth) throw base::FormatError("Malformed XML: elements are nested too deeply");
    const auto element = std::make_shared<XmlElement>();
    element->tag = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        if (!element->attributes.tryAdd(attribute.name(), attribute.value()))
            throw base::FormatError(base::format("Malformed XML: the attribute {0} is repeated", attribute.name()));
    }
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element)
            element->children.push_back(convert(child, depth + 1));
        else
            element->text += child.value();
    }
    return element;
}

}  // namespace

std::shared_ptr<const XmlElement> XmlElement::parse(std::string_view xml) {
    pugi::xml_document document;
    const pugi::xml_parse_result result =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result)
        throw base::FormatError(base::format("Malformed XML at byte {0}: {1}", result.offset, result.description()));
    return convert(document.document_element(), 1);
}

}  // namespace ovix::common

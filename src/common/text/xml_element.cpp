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

[[noreturn]] void refuse(const pugi::xml_node& node, std::string_view what) {
    throw base::FormatError(base::format("Malformed XML at byte {0}: {1}", node.offset_debug(), what));
}

/// A document is one element; around it only blanks, comments and processing instructions, which the parse drops.
/// A document type declaration is refused rather than left unread, since its entities would silently stay
/// unexpanded.
pugi::xml_node documentElement(const pugi::xml_document& document) {
    pugi::xml_node root;
    for (const pugi::xml_node& node : document.children()) {
        switch (node.type()) {
            case pugi::node_element:
                if (root) refuse(node, "a second document element <" + std::string(node.name()) + ">");
                root = node;
                break;
            case pugi::node_doctype: refuse(node, "a document type declaration, which is not read");
            default: refuse(node, "text outside the document element");
        }
    }
    if (!root) throw base::FormatError("Malformed XML: there is no document element");
    return root;
}

}  // namespace

std::shared_ptr<const XmlElement> XmlElement::parse(std::string_view xml) {
    pugi::xml_document document;
    // Read as a fragment, so that what lies outside the document element is kept to be refused, not dropped.
    const pugi::xml_parse_result result = document.load_buffer(
        xml.data(), xml.size(), pugi::parse_default | pugi::parse_fragment | pugi::parse_doctype, pugi::encoding_utf8);
    if (!result)
        throw base::FormatError(base::format("Malformed XML at byte {0}: {1}", result.offset, result.description()));
    return convert(documentElement(document), 1);
}

}  // namespace ovix::common

#include "common/text/xml_element.h"

#include <pugixml.hpp>

#include <charconv>
#include <optional>

#include "base/format.h"
#include "base/text.h"

namespace ovix::common {
namespace {

/// Keeps a hostile document from overflowing the stack.
constexpr int maximumDepth = 256;

[[noreturn]] void refuse(const pugi::xml_node& node, std::string_view what) {
    throw base::FormatError(base::format("Malformed XML at byte {0}: {1}", node.offset_debug(), what));
}

bool isXmlCharacter(std::uint32_t code) {
    return code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF) ||
           (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
}

/// The character that a reference's name ("#65", "#x41") stands for; nothing for a malformed number or a character
/// that XML does not allow.
std::optional<char32_t> referencedCharacter(std::string_view name) {
    if (!name.starts_with('#')) return std::nullopt;
    name.remove_prefix(1);
    int radix = 10;
    if (name.starts_with('x')) {
        name.remove_prefix(1);
        radix = 16;
    }
    std::uint32_t code = 0;
    const char* end = name.data() + name.size();
    const auto [stop, error] = std::from_chars(name.data(), end, code, radix);
    if (name.empty() || error != std::errc() || stop != end || !isXmlCharacter(code)) return std::nullopt;
    return code;
}

const char* predefinedEntity(std::string_view name) {
    constexpr std::pair<std::string_view, const char*> entities[] = {
        {"lt", "<"}, {"gt", ">"}, {"amp", "&"}, {"apos", "'"}, {"quot", "\""}};
    for (const auto& [entity, text] : entities)
        if (name == entity) return text;
    return nullptr;
}

/// `raw` with its references read. They are read here, not by the parser, which keeps a bare "&" or an unknown entity
/// as text and writes whatever number a reference holds, cutting the value at a reference to 0. Only the predefined
/// entities exist, since a document type declaration is refused.
std::string unescaped(std::string_view raw, const pugi::xml_node& node) {
    std::string text;
    for (std::size_t at = raw.find('&'); at != raw.npos; at = raw.find('&')) {
        text += raw.substr(0, at);
        const std::size_t end = raw.find(';', at);
        const std::string_view name = raw.substr(at + 1, end == raw.npos ? 0 : end - at - 1);
        if (const char* entity = predefinedEntity(name))
            text += entity;
        else if (const auto code = referencedCharacter(name))
            base::appendCodePoint(text, *code);
        else
            refuse(node, "an \"&\" that starts no predefined entity and no reference to a character XML allows");
        raw.remove_prefix(end + 1);
    }
    return text += raw;
}

std::shared_ptr<const XmlElement> convert(const pugi::xml_node& node, int depth) {
    if (depth > maximumDepth) throw base::FormatError("Malformed XML: elements are nested too deeply");
    const auto element = std::make_shared<XmlElement>();
    element->tag = node.name();
    for (const pugi::xml_attribute& attribute : node.attributes()) {
        // Its references are not read yet, so a "<" here stood in the document as it is.
        const std::string_view raw = attribute.value();
        if (raw.find('<') != raw.npos)
            refuse(node, base::format("a \"<\" in the value of the attribute {0}", attribute.name()));
        if (!element->attributes.tryAdd(attribute.name(), unescaped(raw, node)))
            throw base::FormatError(base::format("Malformed XML: the attribute {0} is repeated", attribute.name()));
    }
    for (const pugi::xml_node& child : node.children()) {
        if (child.type() == pugi::node_element)
            element->children.push_back(convert(child, depth + 1));
        else if (child.type() == pugi::node_cdata)
            element->text += child.value();
        else
            element->text += unescaped(child.value(), child);
    }
    return element;
}

/// A document is one element; around it only blanks, comments and processing instructions, which the parse drops,
/// and an XML declaration at the very start. A document type declaration is refused rather than left unread, since
/// its entities would silently stay unexpanded.
pugi::xml_node documentElement(const pugi::xml_document& document, std::string_view xml) {
    // A declaration's offset is that of its name, just after "<?".
    const auto declarationAtTheStart =
        static_cast<std::ptrdiff_t>(xml.size() - base::withoutByteOrderMark(xml).size() + 2);
    pugi::xml_node root;
    for (const pugi::xml_node& node : document.children()) {
        switch (node.type()) {
            case pugi::node_element:
                if (root) refuse(node, "a second document element <" + std::string(node.name()) + ">");
                root = node;
                break;
            case pugi::node_declaration:
                if (node.offset_debug() != declarationAtTheStart) refuse(node, "an XML declaration after the start");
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
    // The parser would end the document at a NUL byte and drop whatever follows it.
    if (const std::size_t at = xml.find('\0'); at != xml.npos)
        throw base::FormatError(base::format("Malformed XML at byte {0}: a NUL byte", at));
    pugi::xml_document document;
    // Read as a fragment, so that what lies outside the document element is kept to be refused, not dropped.
    constexpr unsigned options = (pugi::parse_default & ~pugi::parse_escapes) | pugi::parse_fragment |
                                 pugi::parse_doctype | pugi::parse_declaration;
    const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size(), options, pugi::encoding_utf8);
    if (!result)
        throw base::FormatError(base::format("Malformed XML at byte {0}: {1}", result.offset, result.description()));
    return convert(documentElement(document, xml), 1);
}

}  // namespace ovix::common

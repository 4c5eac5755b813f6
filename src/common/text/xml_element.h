#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/ordered_map.h"

namespace ovix::common {

/// One element of a parsed XML tree. Attributes and children are in document order.
struct XmlElement {
    std::string tag;
    base::OrderedMap<std::string, std::string> attributes;
    std::vector<std::shared_ptr<const XmlElement>> children;
    std::string text;  ///< Its own character data; empty when that is only white space.

    /// The root of a UTF-8 document: exactly one element, with nothing but blanks, comments and processing
    /// instructions around it, and an XML declaration only at the very start. A document type declaration is refused,
    /// so no entity is ever declared, expanded or fetched; the predefined entities and references to the characters
    /// that XML allows are read, and any other "&" is refused, as are a NUL byte and a "<" in an attribute value.
    /// Throws FormatError.
    static std::shared_ptr<const XmlElement> parse(std::string_view xml);
};

}  // namespace ovix::common

#pragma once

#include "base/json.h"
#include "host/math/color.h"

namespace ovix::common {

/// A colour as a JSON string of hexadecimal digits, without a "#".
class ColorConverter {
public:
    /// "RRGGBBAA"
    static base::Json WriteJson(const host::Color& color);
    /// From 3, 4, 6 or 8 digits; any other text is clear. Throws FormatError for null, an array or an object.
    static host::Color ReadJson(const base::Json& token);
    static bool CanConvert(const base::Type& objectType);
};

}  // namespace ovix::common

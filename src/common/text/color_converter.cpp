#include "common/text/color_converter.h"

#include "common/text/json_token.h"

namespace ovix::common {

base::Json ColorConverter::WriteJson(const host::Color& color) { return color.toHex(); }

host::Color ColorConverter::ReadJson(const base::Json& token) {
    return host::Color::parseHtml("#" + tokenText(token)).value_or(host::colors::clear);
}

bool ColorConverter::CanConvert(const base::Type& objectType) { return &objectType == &base::typeOf<host::Color>(); }

}  // namespace ovix::common

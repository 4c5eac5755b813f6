#pragma once

#include <nlohmann/json.hpp>

#include "base/json.h"

namespace ovix::common {

/// A string's content, or a number or bool as it is written. Throws FormatError for anything else.
inline std::string tokenText(const base::Json& token) {
    if (token.is_null() || token.is_structured())
        throw base::FormatError(std::string("Expected a JSON text, found ") + token.type_name());
    return token.is_string() ? token.get<std::string>() : base::jsonText(token);
}

}  // namespace ovix::common

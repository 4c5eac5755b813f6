#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/type_builder.h"

// Names of described enumerations, both ways.
namespace base {

/// The member's name; for flags the names of the set bits, joined by ", "; else the number.
std::string enumName(const Type& type, std::int64_t value);
/// What `parseEnum` accepts, for a message: "whose names are A, B, C", with "(several joined by ",")" for flags.
std::string allowedEnumNames(const Type& type);
/// A member's name (case matters) or a number; for flags also several names joined by ",".
std::optional<std::int64_t> parseEnum(const Type& type, std::string_view text);

template <class Enum>
std::string enumName(Enum value) {
    return enumName(typeOf<Enum>(), static_cast<std::int64_t>(value));
}

template <class Enum>
std::optional<Enum> parseEnum(std::string_view text) {
    const std::optional<std::int64_t> value = parseEnum(typeOf<Enum>(), text);
    return value ? std::optional(static_cast<Enum>(*value)) : std::nullopt;
}

}  // namespace base

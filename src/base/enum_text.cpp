/*
 * Converts between enumeration values and text through the members that a Type lists. A flags
 * value is taken apart into member names and put together again by or-ing their values, and
 * numbers stand in where no names fit.
 */
#include "base/enum_text.h"

#include <algorithm>

#include "base/number.h"

namespace base {
namespace {

std::optional<std::int64_t> parseOne(const Type& type, std::string_view text) {
    const auto members = type.enumMembers();
    const auto named = std::ranges::find(members, trim(text), &EnumMember::name);
    return named != members.end() ? named->value : tryParse<std::int64_t>(text);
}

}  // namespace

std::string enumName(const Type& type, std::int64_t value) {
    const auto members = type.enumMembers();
    // An exact match goes first, so a member that combines several bits, or one for zero, shows
    // its own name.
    if (const auto exact = std::ranges::find(members, value, &EnumMember::value); exact != members.end())
        return exact->name;

    std::string names;
    std::int64_t unnamed = value;
    for (const EnumMember& member : members) {
        // Bits already named do not count again. With A=1 and B=2, the value 3 gives "A, B", while
        // 5 leaves 4 unnamed and gives "5".
        if (!type.isFlags() || member.value == 0 || (unnamed & member.value) != member.value) continue;
        names.append(names.empty() ? "" : ", ").append(member.name);
        unnamed &= ~member.value;
    }
    return unnamed == 0 && !names.empty() ? names : std::to_string(value);
}

std::string allowedEnumNames(const Type& type) {
    std::string names;
    for (const EnumMember& member : type.enumMembers()) names.append(names.empty() ? "" : ", ").append(member.name);
    return "whose names are " + names + (type.isFlags() ? " (several joined by \",\")" : "");
}

std::optional<std::int64_t> parseEnum(const Type& type, std::string_view text) {
    if (!type.isFlags()) return parseOne(type, text);
    std::int64_t bits = 0;
    for (const std::string& piece : split(text, ",")) {
        const std::optional<std::int64_t> value = parseOne(type, piece);
        // One unknown piece rejects the whole text.
        if (!value) return std::nullopt;
        bits |= *value;
    }
    return bits;
}

}  // namespace base

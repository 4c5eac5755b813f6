#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

// The one formatter for texts that players, logs and peers see. It never looks at the locale.
//
// A hole is "{index[,width][:style]}"; "{{" and "}}" are braces. Styles: "F2", "N2" (with "," groups), "D4", "X2",
// "x2", "P1", "G", "R", or a picture such as "00.00" and "0.##". Halves round away from zero. Without a style a float
// prints in its shortest exact form ("1E+20", "NaN", "Infinity"), and a bool as "True" or "False".
namespace base {

/// One argument, reduced to what a style can act on.
using FormatArgument = std::variant<bool, std::int64_t, std::uint64_t, float, double, std::string>;

/// Throws FormatError for a malformed hole or an index without an argument.
std::string formatArguments(std::string_view pattern, std::span<const FormatArgument> arguments);
std::string formatArgument(const FormatArgument& argument, std::string_view style = {});

/// A class takes part by having `toFormatArgument()` or `toText()` as a member, or `toText(value)` beside it.
/// An enumeration prints as its number; base/enum_text.h gives its name.
template <class T>
FormatArgument toFormatArgument(const T& value) {
    if constexpr (std::same_as<T, bool> || std::same_as<T, float> || std::same_as<T, double>) {
        return value;
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::unsigned_integral<T>) {
        return std::uint64_t{value};
    } else if constexpr (std::integral<T> || std::is_enum_v<T>) {
        return static_cast<std::int64_t>(value);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (requires { value.toFormatArgument(); }) {
        return value.toFormatArgument();
    } else if constexpr (requires { value.toText(); }) {
        return value.toText();
    } else {
        return toText(value);
    }
}

template <class... Args>
std::string format(std::string_view pattern, const Args&... arguments) {
    return formatArguments(pattern, std::array<FormatArgument, sizeof...(Args)>{toFormatArgument(arguments)...});
}

/// One value as a text: `formatValue(1.5f, "F3")` is "1.500".
template <class T>
std::string formatValue(const T& value, std::string_view style = {}) {
    return formatArgument(toFormatArgument(value), style);
}

}  // namespace base

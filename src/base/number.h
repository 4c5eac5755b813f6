#pragma once

#include <concepts>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

// Numbers from texts and from other numbers, with no undefined behaviour for any input.
namespace base {

/// Strict parse of a bool ("true" or "false" in any case), a fixed-width integer, a float or a double. White space
/// around the text and a leading "+" are allowed, "." is the decimal point, and floats may be "NaN" or "[-]Infinity".
/// Throws FormatError, or OverflowError for an integer that does not fit.
template <class T>
T parse(std::string_view text);

/// As `parse`, giving nothing in place of an error.
template <class T>
std::optional<T> tryParse(std::string_view text);

/// Lenient parse: a text that `parse` refuses reads as `fallback`.
template <class T>
T parseOr(std::string_view text, T fallback = {}) {
    return tryParse<T>(text).value_or(fallback);
}

/// Truncates towards zero. NaN gives 0, and a value out of range gives the nearest one in range.
template <std::integral To = int, std::floating_point From>
constexpr To saturate(From value) {
    using Limits = std::numeric_limits<To>;
    if (value != value) return 0;  // NOLINT(misc-redundant-expression): true only for NaN, and constexpr
    if (value <= static_cast<From>(Limits::min())) return Limits::min();
    if (value >= static_cast<From>(Limits::max())) return Limits::max();
    return static_cast<To>(value);
}

template <std::integral To = int, std::integral From>
constexpr To saturate(From value) {
    using Limits = std::numeric_limits<To>;
    if (std::cmp_less(value, Limits::min())) return Limits::min();
    if (std::cmp_greater(value, Limits::max())) return Limits::max();
    return static_cast<To>(value);
}

}  // namespace base

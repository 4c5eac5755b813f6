/*
 * Turns text into numbers and bools on top of `std::from_chars`, which is strict and independent
 * of the locale. A text is trimmed and loses its plus sign, then goes to the overload for its
 * type, which reports one of three outcomes. The throwing and the optional entry points differ
 * only in what they make of that outcome. Much of the work is for floats, where "out of range" may
 * also mean too close to zero.
 */
#include "base/number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

#include "base/error.h"
#include "base/format.h"
#include "base/text.h"

namespace base {
namespace {

enum class Outcome { Read, Malformed, TooLarge };

template <class T>
Outcome readWhole(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // A number with anything after it, such as "12x", stops early and is malformed. This comes
    // before the range check, so an overlong number with a tail is malformed too.
    if (stop != end || error == std::errc::invalid_argument) return Outcome::Malformed;
    return error == std::errc() ? Outcome::Read : Outcome::TooLarge;
}

Outcome read(std::string_view text, bool& value) {
    value = equalsIgnoringCase(text, "true");
    return value || equalsIgnoringCase(text, "false") ? Outcome::Read : Outcome::Malformed;
}

template <std::integral T>
Outcome read(std::string_view text, T& value) {
    // `from_chars` takes no minus for an unsigned type. Reading what follows the sign tells "-5",
    // a number out of range, from "-x", which is no number.
    if (std::is_signed_v<T> || !text.starts_with('-')) return readWhole(text, value);
    return readWhole(text.substr(1), value) == Outcome::Malformed ? Outcome::Malformed : Outcome::TooLarge;
}

/// Whether a decimal text that `from_chars` took whole stands for a magnitude below one, however many digits it has
/// and however large its exponent.
bool belowOne(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    const std::size_t exponentAt = std::min(text.find_first_of("eE"), text.size());
    const std::string_view digits = text.substr(0, exponentAt);
    const std::size_t first = digits.find_first_of("123456789");
    // No digit but zeros, so the value is zero whatever the exponent.
    if (first == std::string_view::npos) return true;
    // In "0.00123e2" the point is at 1 and the first significant digit at 4, so the power is -3;
    // with the exponent it is -1, below one. In "250e-2" the power is 2 and the sum 0, so it is
    // not.
    const std::size_t point = std::min(digits.find('.'), digits.size());
    // The power of ten of the first significant digit, before the exponent.
    const auto power =
        first < point ? static_cast<std::int64_t>(point - first) - 1 : -static_cast<std::int64_t>(first - point);

    std::string_view exponentText = text.substr(std::min(exponentAt + 1, text.size()));
    const bool negative = exponentText.starts_with('-');
    if (negative || exponentText.starts_with('+')) exponentText.remove_prefix(1);
    // Beyond this any exponent decides alone, since no text has that many digits.
    constexpr std::int64_t decisive = std::int64_t{1} << 62;
    std::int64_t exponent = 0;
    // With the sign gone, a failure here means an exponent too long for 64 bits.
    if (!exponentText.empty() && readWhole(exponentText, exponent) != Outcome::Read) exponent = decisive;
    // The cap also keeps the sum below from overflowing.
    exponent = std::min(exponent, decisive);
    return power + (negative ? -exponent : exponent) < 0;
}

template <std::floating_point T>
Outcome read(std::string_view text, T& value) {
    const Outcome outcome = readWhole(text, value);
    // `from_chars` also takes "inf" and "nan" in any case; only the spellings "NaN" and "Infinity"
    // pass.
    if (outcome == Outcome::Read && !std::isfinite(value))
        return text == "NaN" || text.ends_with("Infinity") ? Outcome::Read : Outcome::Malformed;
    if (outcome != Outcome::TooLarge) return outcome;

    // A magnitude too small to hold is reported like one too large, but is simply zero, or the nearest number that
    // the type holds.
    long double wide = 0;
    // Where `long double` is wider, it can tell the two cases apart: for a float, "1e-50" reads as
    // a small number and is rounded to the type, while "1e50" stays too large.
    const Outcome wideOutcome = readWhole(text, wide);
    if (wideOutcome == Outcome::Read && std::abs(wide) < 1) {
        value = static_cast<T>(wide);
        return Outcome::Read;
    }
    // Too extreme even for the wide type, as "1e-99999" is, so the text itself decides. The zero
    // keeps its sign.
    if (wideOutcome == Outcome::TooLarge && belowOne(text)) {
        value = text.starts_with('-') ? -T{0} : T{0};
        return Outcome::Read;
    }
    return outcome;
}

template <class T>
Outcome readTrimmed(std::string_view text, T& value) {
    text = trim(text);
    // `from_chars` refuses a leading plus, so one is dropped here. "+-5" keeps its plus and is
    // thereby refused, as is "+true" for a bool.
    if (!std::same_as<T, bool> && text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return read(text, value);
}

}  // namespace

template <class T>
T parse(std::string_view text) {
    T value{};
    const Outcome outcome = readTrimmed(text, value);
    // Floats get here as well, for instance "1e999" read as a double.
    if (outcome == Outcome::TooLarge) throw OverflowError(format("The number '{0}' is out of range", text));
    if (outcome == Outcome::Malformed) {
        const char* wanted = std::same_as<T, bool> ? "true or false" : std::integral<T> ? "an integer" : "a number";
        throw FormatError(format("'{0}' is not {1}", text, wanted));
    }
    return value;
}

template <class T>
std::optional<T> tryParse(std::string_view text) {
    T value{};
    return readTrimmed(text, value) == Outcome::Read ? std::optional(value) : std::nullopt;
}

// The templates are defined in this source file, so other files can link only to the types listed
// below. The list goes by built-in types because a fixed-width name such as `std::int64_t` is
// `long` on some platforms and `long long` on others.
#define OVIX_PARSE(T)                      \
    template T parse<T>(std::string_view); \
    template std::optional<T> tryParse<T>(std::string_view)

OVIX_PARSE(bool);
OVIX_PARSE(signed char);
OVIX_PARSE(unsigned char);
OVIX_PARSE(short);
OVIX_PARSE(unsigned short);
OVIX_PARSE(int);
OVIX_PARSE(unsigned);
OVIX_PARSE(long);
OVIX_PARSE(unsigned long);
OVIX_PARSE(long long);
OVIX_PARSE(unsigned long long);
OVIX_PARSE(float);
OVIX_PARSE(double);

}  // namespace base

#include "base/number.h"

#include <charconv>
#include <cmath>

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
    if (stop != end || error == std::errc::invalid_argument) return Outcome::Malformed;
    return error == std::errc() ? Outcome::Read : Outcome::TooLarge;
}

Outcome read(std::string_view text, bool& value) {
    value = equalsIgnoringCase(text, "true");
    return value || equalsIgnoringCase(text, "false") ? Outcome::Read : Outcome::Malformed;
}

template <std::integral T>
Outcome read(std::string_view text, T& value) {
    if (std::is_signed_v<T> || !text.starts_with('-')) return readWhole(text, value);
    return readWhole(text.substr(1), value) == Outcome::Malformed ? Outcome::Malformed : Outcome::TooLarge;
}

template <std::floating_point T>
Outcome read(std::string_view text, T& value) {
    const Outcome outcome = readWhole(text, value);
    if (outcome == Outcome::Read && !std::isfinite(value))
        return text == "NaN" || text.ends_with("Infinity") ? Outcome::Read : Outcome::Malformed;

    // A magnitude too small to hold is reported like one too large, but is simply zero.
    if (long double wide = 0;
        outcome == Outcome::TooLarge && readWhole(text, wide) == Outcome::Read && std::abs(wide) < 1) {
        value = static_cast<T>(wide);
        return Outcome::Read;
    }
    return outcome;
}

template <class T>
Outcome readTrimmed(std::string_view text, T& value) {
    text = trim(text);
    if (!std::same_as<T, bool> && text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    return read(text, value);
}

}  // namespace

template <class T>
T parse(std::string_view text) {
    T value{};
    const Outcome outcome = readTrimmed(text, value);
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

/*
 * Fills the holes of a pattern such as "{0,-8:F2}" with arguments written in a number style.
 * formatArguments cuts out each hole, fillHole splits it into index, width and style, and styled
 * picks the notation. Finite numbers, other than hexadecimal ones and unstyled integers, pass
 * through Decimal, which holds decimal digits and the place of the point, so that rounding,
 * grouping and exponents work on digits and not on binary fractions. A malformed hole throws
 * FormatError.
 */
#include "base/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/error.h"
#include "base/number.h"
#include "base/text.h"

namespace base {
namespace {

/// A finite number as the fewest decimal digits that identify it. Rounding acts on these, so 2.675 counts as a half
/// although the nearest binary value lies just below it.
class Decimal {
public:
    template <std::integral T>
    explicit Decimal(T value) : Decimal(fmt::to_string(value)) {
        // The point is set before the zeros go: 1500 becomes the digits 15 with the point at 4.
        _point = length();
        dropTrailingZeros();
    }

    template <std::floating_point T>
    explicit Decimal(T value) {
        char buffer[32];
        const std::string_view text(buffer,
                                    std::to_chars(buffer, std::end(buffer), value, std::chars_format::scientific).ptr);
        // Needs a finite value, as infinity and NaN have no exponent mark. 1234.5 reads
        // "1.2345e+03", which gives the digits 12345 and the point 3 + 1 = 4.
        const std::size_t mark = text.find('e');
        *this = Decimal(text.substr(0, mark));
        _point = parse<int>(text.substr(mark + 1)) + 1;
        dropTrailingZeros();
    }

    /// What rounds to zero has none.
    std::string sign() const { return _negative && !_digits.empty() ? "-" : ""; }
    int length() const { return static_cast<int>(_digits.size()); }
    /// The power of ten of the first digit.
    int exponent() const { return _digits.empty() ? 0 : _point - 1; }

    void multiplyByPowerOfTen(int power) {
        if (!_digits.empty()) _point += power;
    }

    void roundToDecimals(int decimals) { roundToLength(_point + decimals); }

    void roundToLength(int kept) {
        if (kept >= length()) return;
        // Halves round away from zero, as the sign is kept apart. 2.675 to two decimals keeps 3
        // digits, the next is 5, and 267 becomes 268. A negative count reads '0' here and leaves
        // zero.
        const bool up = digit(kept) >= '5';
        _digits.resize(std::max(kept, 0));
        if (up) addOneInLastPlace();
        dropTrailingZeros();
    }

    /// The digits before the point, and those after it, each filled up with zeros.
    std::string whole(int atLeast) const { return digits(std::min(0, _point - atLeast), _point); }
    std::string fraction(int atLeast) const { return digits(_point, std::max(length(), _point + atLeast)); }

private:
    // _negative must be declared before _digits, because its value, 0 or 1, is the number of sign
    // characters skipped.
    explicit Decimal(std::string_view text) : _negative(text.starts_with('-')), _digits(text.substr(_negative)) {
        std::erase(_digits, '.');
    }

    // Positions outside the digits read as zeros, which fills both ends: 0.05 is the digit 5 with
    // the point at -1, so its fraction covers positions -1 and 0 and reads "05".
    char digit(int index) const { return index >= 0 && index < length() ? _digits[index] : '0'; }

    std::string digits(int from, int to) const {
        std::string text;
        for (int index = from; index < to; ++index) text += digit(index);
        return text;
    }

    // Nines that would carry are dropped, since missing digits read as zeros. When none is left
    // the number grows by a place: 9.99 to one decimal keeps 99 and ends as the digit 1 with the
    // point at 2, which is 10.
    void addOneInLastPlace() {
        while (_digits.ends_with('9')) _digits.pop_back();
        if (_digits.empty()) {
            _digits.push_back('0');
            ++_point;
        }
        ++_digits.back();
    }

    void dropTrailingZeros() {
        while (_digits.ends_with('0')) _digits.pop_back();
        if (_digits.empty()) _point = 0;
    }

    bool _negative = false;
    std::string _digits;
    int _point = 0;  ///< How many of the digits stand before the point; it may lie outside them.
};

/// How to write a number without an exponent.
struct Layout {
    int minWhole = 1;
    int minDecimals = 0;
    int maxDecimals = 0;
    bool grouped = false;
    std::string_view prefix;
    std::string_view suffix;  ///< With a "%" the number is multiplied by 100.
};

std::string inGroups(std::string_view digits) {
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes where the digits left are a multiple of three: before the 2 and the 5 in
        // 1234567.
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

std::string positional(Decimal number, const Layout& layout) {
    // The scaling comes before the rounding, so 0.125 without decimals is 12.5 and then 13.
    if (contains(layout.suffix, "%")) number.multiplyByPowerOfTen(2);
    number.roundToDecimals(layout.maxDecimals);
    const std::string whole = number.whole(layout.minWhole);
    const std::string fraction = number.fraction(layout.minDecimals);
    return fmt::format("{}{}{}{}{}{}", number.sign(), layout.prefix, layout.grouped ? inGroups(whole) : whole,
                       fraction.empty() ? "" : ".", fraction, layout.suffix);
}

Layout withDecimals(int decimals, bool grouped, std::string_view suffix = {}) {
    return {.minDecimals = decimals, .maxDecimals = decimals, .grouped = grouped, .suffix = suffix};
}

/// "#,##0.0#": a "0" is a digit that always shows, a "#" one that shows when it matters. Other text may stand around.
Layout fromPicture(std::string_view picture) {
    const std::size_t start = picture.find_first_of("0#.");
    if (start == picture.npos) throw FormatError(fmt::format("'{}' is not a number style", picture));
    // For "$#,##0.0#" the places are "#,##0.0#": at least one whole digit, one to two decimals,
    // grouped, and "$" as the prefix. Prefix and suffix are views into the picture, which must
    // outlive the layout.
    const std::string_view places = picture.substr(start, picture.find_first_not_of("0#.,", start) - start);
    const std::string_view whole = places.substr(0, places.find('.'));
    const std::string_view decimals = trimStart(places.substr(whole.size()), ".");
    return {.minWhole = static_cast<int>(std::ranges::count(whole, '0')),
            .minDecimals = static_cast<int>(trimEnd(decimals, "#").size()),
            .maxDecimals = static_cast<int>(decimals.size()),
            .grouped = contains(whole, ","),
            .prefix = picture.substr(0, start),
            .suffix = picture.substr(start + places.size())};
}

/// At most `precision` digits, or all for 0, with an exponent where the number is very large or very small.
std::string general(Decimal number, int precision) {
    if (precision > 0) number.roundToLength(precision);
    const int exponent = number.exponent();
    // Without a precision the limit is 15 or the number of digits, if more: 1e15 has exponent 15
    // and gives "1E+15". With precision 3, 123456 is rounded to 123000 and gives "1.23E+05". The
    // decimals passed on are enough that positional rounds nothing more.
    if (exponent > -5 && exponent < (precision > 0 ? precision : std::max(number.length(), 15)))
        return positional(number, {.maxDecimals = number.length() - exponent});
    number.multiplyByPowerOfTen(-exponent);
    return fmt::format("{}E{:+03}", positional(number, {.maxDecimals = number.length()}), exponent);
}

/// An argument has lost its width, so a negative one shows 32 bits when it fits them.
template <std::integral T>
std::string hexadecimal(T value, int digits, bool upperCase) {
    // Going through uint32_t keeps the sign out of the upper half, so -1 gives ffffffff and not
    // sixteen digits.
    const std::uint64_t bits = std::in_range<std::int32_t>(value) ? static_cast<std::uint32_t>(value) : value;
    const std::string text = fmt::format("{:0{}x}", bits, std::max(digits, 1));
    return upperCase ? toUpper(text) : text;
}

/// A letter with up to two digits.
bool isNamedStyle(std::string_view style) {
    return style.size() <= 3 && contains("DFGNPRXdfgnprx", style.substr(0, 1)) &&
           style.find_first_not_of("0123456789", 1) == style.npos;
}

template <class T>
std::string styled(T value, std::string_view style) {
    if constexpr (std::floating_point<T>) {
        // Decimal cannot hold these, so they return before the style is looked at.
        if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value < 0 ? "-Infinity" : "Infinity";
    }
    if (style.empty()) return std::integral<T> ? fmt::to_string(value) : general(Decimal(value), 0);
    if (!isNamedStyle(style)) return positional(Decimal(value), fromPicture(style));

    const char letter = toUpper(style).front();
    const auto precisionOr = [&](int fallback) { return parseOr(style.substr(1), fallback); };
    switch (letter) {
        case 'F': return positional(Decimal(value), withDecimals(precisionOr(2), false));
        case 'N': return positional(Decimal(value), withDecimals(precisionOr(2), true));
        case 'P': return positional(Decimal(value), withDecimals(precisionOr(2), true, " %"));
        case 'G': return precisionOr(0) > 0 ? general(Decimal(value), precisionOr(0)) : styled(value, {});
        case 'R': return styled(value, {});
    }
    // The letters left are D and X. D sets the least number of digits: 42 with "D5" gives 00042.
    if constexpr (std::integral<T>) {
        if (letter == 'X') return hexadecimal(value, precisionOr(1), style.front() == 'X');
        return positional(Decimal(value), {.minWhole = std::max(precisionOr(1), 1)});
    }
    throw FormatError(fmt::format("The style '{}' is for integers only", style));
}

std::string styled(bool value, std::string_view) { return value ? "True" : "False"; }
std::string styled(const std::string& text, std::string_view) { return text; }

/// A negative width aligns to the left.
std::string padded(const std::string& text, int width) {
    return width < 0 ? fmt::format("{:<{}}", text, -width) : fmt::format("{:>{}}", text, width);
}

/// `hole` is what stands between the braces.
std::string fillHole(std::string_view hole, std::span<const FormatArgument> arguments) {
    const std::string_view place = hole.substr(0, hole.find(':'));
    // Without a colon, place is the whole hole, and the min keeps the start within it, which gives
    // an empty style.
    const std::string_view style = hole.substr(std::min(place.size() + 1, hole.size()));
    const std::size_t comma = place.find(',');
    const auto index = tryParse<std::size_t>(place.substr(0, comma));
    const auto width = tryParse<std::int16_t>(comma == place.npos ? "0" : place.substr(comma + 1));
    if (!index || !width) throw FormatError(fmt::format("The hole '{{{}}}' is malformed", hole));
    if (*index >= arguments.size()) throw FormatError(fmt::format("The hole '{{{}}}' has no argument", hole));

    const std::string text = formatArgument(arguments[*index], style);
    return *width == 0 ? text : padded(text, *width);
}

}  // namespace

std::string formatArguments(std::string_view pattern, std::span<const FormatArgument> arguments) {
    std::string text;
    std::string_view rest = pattern;
    for (std::size_t brace; (brace = rest.find_first_of("{}")) != rest.npos;) {
        text += rest.substr(0, brace);
        rest.remove_prefix(brace);
        if (rest.starts_with("{{") || rest.starts_with("}}")) {
            text += rest.front();
            rest.remove_prefix(2);
            continue;
        }
        const std::size_t end = rest.find('}');
        // Past the doubled braces, the front is either a lone "}", where end is 0, or a "{" that
        // needs a "}" further on.
        if (end == 0 || end == rest.npos) throw FormatError(fmt::format("Unbalanced braces in '{}'", pattern));
        // The text goes to the result and not back into rest, so braces inside an argument stay as
        // they are.
        text += fillHole(rest.substr(1, end - 1), arguments);
        rest.remove_prefix(end + 1);
    }
    text += rest;
    return text;
}

std::string formatArgument(const FormatArgument& argument, std::string_view style) {
    return std::visit([&](const auto& value) { return styled(value, style); }, argument);
}

}  // namespace base

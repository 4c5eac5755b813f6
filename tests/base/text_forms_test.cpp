/*
 * Pins down how values turn into text and back: pattern formatting, number parsing, clamping
 * conversion and UTF-8 writing. Most tests walk a table of inputs and pass the input as the
 * failure message, so a broken row names itself. The number tests separate three outcomes that
 * callers must tell apart: malformed text, a magnitude too large for the type, and one so small
 * that it becomes a signed zero.
 */
#include "base/error.h"
#include "base/format.h"
#include "base/number.h"
#include "base/text.h"

namespace {

// Rows pair a formatted result with its expected text. Halves round away from zero, so -0.25 with
// F1 gives -0.3, and 0.1f prints as 0.1 rather than with the digits it would gain as a double.
TEST(Formatting, StylesReadTheSameOnEveryDevice) {
    const struct {
        std::string text, expected;
    } cases[] = {
        {base::format("{0} {1} {0}", 1, "a"), "1 a 1"},
        {base::format("{0}/{1}", true, false), "True/False"},
        {base::format("{0:F2} {0:F0} {1:F1}", 2.345, -0.25), "2.35 2 -0.3"},
        {base::format("{0:N2}", 1234567.891), "1,234,567.89"},
        {base::format("{0:D4} {1:X2} {1:x2}", 7, 255), "0007 FF ff"},
        {base::format("{0:00.00} {1:0.##}", 3.14159, 2.5), "03.14 2.5"},
        {base::format("{0:P1}", 0.1234), "12.3 %"},
        {base::format("{0} {1} {2}", 0.1f, 1e20, std::nan("")), "0.1 1E+20 NaN"},
        {base::format("{{{0}}}", 5), "{5}"},
        {base::format("[{0,4}] [{0,-4}]", 12), "[  12] [12  ]"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(text, expected);
}

// With one argument the highest usable index is 0, so "{1}" fails just as an unclosed or stray
// brace does.
TEST(Formatting, AMalformedPatternIsAnErrorNotAGuess) {
    for (const std::string_view pattern : {"{", "{1}", "{0", "{x}", "}"})
        EXPECT_THROW(base::format(pattern, 1), base::FormatError) << pattern;
}

TEST(Numbers, StrictParsingTakesTheWholeTextOrNothing) {
    EXPECT_EQ(base::parse<int>(" +42 "), 42);
    // This is 2^53 + 1, which a double cannot hold, so the parser must not pass 64-bit integers
    // through floating point.
    EXPECT_EQ(base::parse<std::int64_t>("9007199254740993"), 9007199254740993);
    EXPECT_EQ(base::parse<double>("1.5"), 1.5);
    EXPECT_TRUE(base::parse<bool>("TRUE"));
    EXPECT_TRUE(std::isinf(base::parse<float>("-Infinity")));
    for (const std::string_view text : {"", "4x", "1,5", "0x10", "--1", "1e"})
        EXPECT_FALSE(base::tryParse<int>(text).has_value()) << text;
    // Well-formed numbers outside the target's range raise OverflowError, including a negative one
    // for an unsigned type; they do not wrap.
    EXPECT_THROW(base::parse<std::uint32_t>("-1"), base::OverflowError);
    EXPECT_THROW(base::parse<std::uint8_t>("300"), base::OverflowError);
    EXPECT_EQ(base::parseOr<int>("nonsense", 7), 7);
}

TEST(Numbers, MagnitudesTooSmallToHoldAreZeroWithTheirSign) {
    // Long enough that neither the digits nor the exponent alone tells the size: "1", 6000 zeros
    // and e-12000 is 10^-6000, which is zero as a double.
    const std::string zeros(6000, '0');
    for (const std::string& text :
         {std::string("1e-5000"), std::string("-1e-5000"), std::string(" +2.5E-99999999999999999999 "),
          "-0." + zeros + "1", "0." + zeros + "7e+100", "1" + zeros + "e-12000", std::string("-1e-400")}) {
        // A minus counts as the sign only before the first digit, so the one in "e-12000" does
        // not. Without a minus, find gives npos, which is less than no position.
        const bool negative = text.find('-') < text.find_first_of("0123456789");
        for (const double value : {base::parse<double>(text), double{base::parse<float>(text)}}) {
            EXPECT_EQ(value, 0) << text;
            // -0.0 compares equal to 0, so the sign needs a check of its own.
            EXPECT_EQ(std::signbit(value), negative) << text;
        }
        EXPECT_EQ(base::tryParse<double>(text), 0.0) << text;
    }
    EXPECT_TRUE(std::signbit(base::parse<float>("-1e-50")));
    EXPECT_EQ(base::parse<float>("-1e-50"), 0);
    EXPECT_EQ(base::parse<double>("4.9e-324"), std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(base::parse<float>("1e-45"), std::numeric_limits<float>::denorm_min());
    // The zeros and the exponent must be weighed together: 10^6000 times 10^-5990 is 10^10,
    // although 10^6000 alone would overflow.
    EXPECT_EQ(base::parse<double>("1" + zeros + "e-5990"), 1e10);
    // The third text is 10^-6001 times 10^7000, or 10^999. 1e39 would fit a double but is above
    // the float maximum of about 3.4e38.
    for (const std::string& text : {std::string("1e5000"), std::string("-1e400"), "0." + zeros + "1e+7000",
                                    std::string("1e99999999999999999999"), std::string("1e39")}) {
        EXPECT_THROW(base::parse<float>(text), base::OverflowError) << text;
        EXPECT_FALSE(base::tryParse<float>(text)) << text;
    }
}

TEST(Numbers, SaturationNeverOverflows) {
    EXPECT_EQ(base::saturate(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(base::saturate(-1e20), std::numeric_limits<int>::min());
    // NaN has no nearest integer, so it is given a fixed result of 0.
    EXPECT_EQ(base::saturate(std::nanf("")), 0);
    EXPECT_EQ(base::saturate(-2.9), -2);
    EXPECT_EQ(base::saturate<std::uint8_t>(-5), 0);
    EXPECT_EQ(base::saturate<std::int16_t>(std::uint64_t{1} << 40), 32767);
}

TEST(Utf8, EveryScalarValueIsWrittenAsItIsRead) {
    std::string text;
    // The values on both sides of each change in encoded length, and on both sides of the
    // surrogate range D800 to DFFF.
    const std::u32string codes = {0, 0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF};
    for (const char32_t code : codes) base::appendCodePoint(text, code);
    EXPECT_EQ(text.size(), 1u + 1 + 2 + 2 + 3 + 3 + 3 + 3 + 4 + 4);
    EXPECT_EQ(base::toUtf32(text), codes);
    // Skips the four bytes of the first three codes (1 + 1 + 2), since a literal holding U+0000
    // would end there when compared.
    EXPECT_EQ(text.substr(4), "\u07FF\u0800\uD7FF\uE000\uFFFF\U00010000\U0010FFFF");
    for (const char32_t code : {0xD800, 0xDFFF, 0x110000})
        EXPECT_THROW(base::appendCodePoint(text, code), base::ArgumentError) << std::uint32_t(code);
}

}  // namespace

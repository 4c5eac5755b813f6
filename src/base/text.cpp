/*
 * Helpers for UTF-8 text: trimming, ASCII case, replacing, splitting, and conversion between bytes
 * and code points. The trimming functions return views into the caller's text, which must outlive
 * them, while the functions that change text build new strings. Decoding and encoding share the
 * same rules for valid code points and lengths, so what `appendCodePoint` writes, `takeCodePoint`
 * reads back.
 */
#include "base/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <bit>

#include "base/error.h"

namespace base {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Bytes of 0x80 and above pass through unchanged, so characters of several bytes stay whole.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
// Only a letter differs between its two cases.
bool isLetterOrDigit(char c) { return lower(c) != upper(c) || (c >= '0' && c <= '9'); }

std::string mapped(std::string_view text, char (*map)(char)) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), map);
    return result;
}

// The gap from 0xD800 to 0xDFFF holds the UTF-16 surrogates, which are no characters.
bool isScalarValue(char32_t code) { return code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF); }
int encodedLength(char32_t code) { return code < 0x80 ? 1 : code < 0x800 ? 2 : code < 0x10000 ? 3 : 4; }

}  // namespace

std::string_view trim(std::string_view text, std::string_view characters) {
    return trimEnd(trimStart(text, characters), characters);
}

std::string_view trimStart(std::string_view text, std::string_view characters) {
    // When nothing but `characters` is found, the search gives `npos`; the minimum turns that into
    // the text's end, and so into an empty view.
    return text.substr(std::min(text.find_first_not_of(characters), text.size()));
}

std::string_view trimEnd(std::string_view text, std::string_view characters) {
    // `npos` + 1 wraps to 0, so a text of nothing but `characters` becomes empty.
    return text.substr(0, text.find_last_not_of(characters) + 1);
}

std::string_view withoutByteOrderMark(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.starts_with(mark) ? text.substr(mark.size()) : text;
}

std::string toLower(std::string_view text) { return mapped(text, lower); }
std::string toUpper(std::string_view text) { return mapped(text, upper); }
bool equalsIgnoringCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, lower, lower); }

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at the start forever, so it leaves the text as it is.
    // Inserted text is not searched again: "aaa" with "aa" replaced by "b" gives "ba".
    for (std::size_t found; !from.empty() && (found = text.find(from)) != text.npos;) {
        result.append(text.substr(0, found)).append(to);
        text.remove_prefix(found + from.size());
    }
    result.append(text);
    return result;
}

std::vector<std::string> split(std::string_view text, std::string_view separators, EmptyPieces empty) {
    std::vector<std::string> pieces;
    while (true) {
        const std::string_view piece = text.substr(0, text.find_first_of(separators));
        if (!piece.empty() || empty == EmptyPieces::Keep) pieces.emplace_back(piece);
        // A piece as long as the rest means that no separator was left. "a," thus gives "a" and
        // then an empty last piece.
        if (piece.size() == text.size()) return pieces;
        text.remove_prefix(piece.size() + 1);
    }
}

char32_t takeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // Only the lead byte is taken before the checks, so a malformed sequence costs one byte and
    // the next call starts right after it.
    text.remove_prefix(1);
    if (lead < 0x80) return lead;

    // The count of leading one bits is the sequence's length. A count of 1 is a continuation byte
    // without a lead.
    const int length = std::countl_one(lead);
    if (length < 2 || length > 4 || std::ssize(text) < length - 1) return replacementCharacter;
    // The shift binds before the `&`: for 0xE2 the length is 3 and the mask 0x0F, which leaves 2.
    // The bytes 82 AC then make it 0x82 and 0x20AC.
    char32_t code = lead & 0x7F >> length;
    for (const unsigned char byte : text.substr(0, length - 1)) {
        if ((byte & 0xC0) != 0x80) return replacementCharacter;
        code = code << 6 | (byte & 0x3F);
    }
    // Refuses a longer form than needed, such as C0 80 for 0, as well as surrogates and numbers
    // that are too large.
    if (encodedLength(code) != length || !isScalarValue(code)) return replacementCharacter;
    text.remove_prefix(length - 1);
    return code;
}

// Ends for malformed text too, since each step takes at least one byte.
std::u32string toUtf32(std::string_view text) {
    std::u32string result;
    while (!text.empty()) result += takeCodePoint(text);
    return result;
}

void appendCodePoint(std::string& text, char32_t code) {
    if (!isScalarValue(code))
        throw ArgumentError(fmt::format("U+{:X} is no Unicode scalar value", std::uint32_t(code)));
    const int length = encodedLength(code);
    if (length == 1) {
        text += static_cast<char>(code);
        return;
    }
    // Indexed by length; the first two entries are never read, since a length of 1 has returned
    // above.
    constexpr unsigned char leads[] = {0, 0, 0xC0, 0xE0, 0xF0};
    text += static_cast<char>(leads[length] | code >> 6 * (length - 1));
    // Six bits per byte, highest first: 0x20AC has the lead E2, then 82 at shift 6 and AC at shift
    // 0.
    for (int shift = 6 * (length - 2); shift >= 0; shift -= 6) text += static_cast<char>(0x80 | (code >> shift & 0x3F));
}

std::string urlEncode(std::string_view text) {
    std::string result;
    // Works byte by byte, so a character of several bytes becomes several escapes: "é" gives
    // "%c3%a9".
    for (const char c : text) {
        if (isLetterOrDigit(c) || contains("-_.!*()", {&c, 1}))
            result += c;
        else
            result += c == ' ' ? "+" : fmt::format("%{:02x}", static_cast<unsigned char>(c));
    }
    return result;
}

}  // namespace base

#pragma once

#include <string>
#include <string_view>
#include <vector>

// Operations on UTF-8 texts. Case and white space are those of ASCII, whatever the device's language.
namespace base {

std::string_view trim(std::string_view text, std::string_view characters = " \t\n\v\f\r");
std::string_view trimStart(std::string_view text, std::string_view characters = " \t\n\v\f\r");
std::string_view trimEnd(std::string_view text, std::string_view characters = " \t\n\v\f\r");
std::string_view withoutByteOrderMark(std::string_view text);

std::string toLower(std::string_view text);
std::string toUpper(std::string_view text);
bool equalsIgnoringCase(std::string_view a, std::string_view b);
inline bool contains(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }
std::string replaceAll(std::string_view text, std::string_view from, std::string_view to);

enum class EmptyPieces { Keep, Drop };

/// Splits at every one of the characters in `separators`. An empty text is one empty piece.
std::vector<std::string> split(std::string_view text, std::string_view separators,
                               EmptyPieces empty = EmptyPieces::Keep);

/// Takes the first character off `text`, which must not be empty. A malformed byte reads as U+FFFD.
char32_t takeCodePoint(std::string_view& text);
std::u32string toUtf32(std::string_view text);
/// Appends the UTF-8 form of `code`. Throws ArgumentError for a surrogate or a number above U+10FFFF.
void appendCodePoint(std::string& text, char32_t code);

/// Form encoding: "+" for a blank, lower-case escapes for all but letters, digits and "-_.!*()".
std::string urlEncode(std::string_view text);

/// Lets a hash map with std::string keys be searched by string_view without a copy.
struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>()(text); }
};

}  // namespace base

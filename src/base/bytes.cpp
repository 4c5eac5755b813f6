#include "base/bytes.h"

#include <openssl/evp.h>

#include <charconv>

#include "base/format.h"

namespace base {
namespace {

std::string withoutWhiteSpace(std::string_view text) {
    std::string kept(text);
    std::erase_if(kept, [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
    return kept;
}

/// OpenSSL counts in int, and Base64 grows by a third.
int base64Length(std::size_t size) {
    if (size > 1 << 30) throw ArgumentError("Too much data for Base64");
    return static_cast<int>(size);
}

}  // namespace

std::string toHex(ByteSpan bytes) {
    constexpr std::string_view digits = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::byte byte : bytes) {
        text += digits[std::to_integer<int>(byte) >> 4];
        text += digits[std::to_integer<int>(byte) & 15];
    }
    return text;
}

Bytes fromHex(std::string_view text) {
    const std::string digits = withoutWhiteSpace(text);
    if (digits.size() % 2 != 0) throw FormatError("A hexadecimal text has an odd number of digits");
    Bytes bytes;
    bytes.reserve(digits.size() / 2);
    for (std::size_t i = 0; i < digits.size(); i += 2) {
        const char* pair = digits.data() + i;
        std::uint8_t value = 0;
        if (std::from_chars(pair, pair + 2, value, 16).ptr != pair + 2)
            throw FormatError(format("'{0}' is not a hexadecimal byte", digits.substr(i, 2)));
        bytes.push_back(std::byte{value});
    }
    return bytes;
}

std::string toBase64(ByteSpan bytes) {
    const int length = base64Length(bytes.size());
    std::string text((bytes.size() + 2) / 3 * 4, '\0');
    EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), reinterpret_cast<const unsigned char*>(bytes.data()),
                    length);
    return text;
}

Bytes fromBase64(std::string_view text) {
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const std::string code = withoutWhiteSpace(text);
    if (code.empty()) return {};

    // OpenSSL takes padding anywhere and counts it as data, so the shape is checked here.
    const std::size_t padding = code.ends_with("==") ? 2 : code.ends_with('=');
    const bool wellFormed = code.size() % 4 == 0 && code.find_first_not_of(alphabet) >= code.size() - padding;
    Bytes bytes(code.size() / 4 * 3);
    if (!wellFormed ||
        EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                        reinterpret_cast<const unsigned char*>(code.data()), base64Length(code.size())) < 0)
        throw FormatError("The text is not valid Base64");
    bytes.resize(bytes.size() - padding);
    return bytes;
}

ByteSpan ByteReader::take(std::uint64_t count) {
    if (count > _rest.size())
        throw FormatError(format("The data ends early: {0} bytes are needed and {1} are left", count, _rest.size()));
    const ByteSpan taken = _rest.first(count);
    _rest = _rest.subspan(count);
    return taken;
}

}  // namespace base

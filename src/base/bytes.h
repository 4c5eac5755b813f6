#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.h"

namespace base {

using Bytes = std::vector<std::byte>;
using ByteSpan = std::span<const std::byte>;

inline ByteSpan asBytes(std::string_view text) { return std::as_bytes(std::span(text)); }
inline std::string_view asText(ByteSpan bytes) { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
inline Bytes toBytes(ByteSpan bytes) { return {bytes.begin(), bytes.end()}; }
inline Bytes toBytes(std::string_view text) { return toBytes(asBytes(text)); }
inline void append(Bytes& to, ByteSpan bytes) { to.insert(to.end(), bytes.begin(), bytes.end()); }

/// Lower-case, two digits a byte.
std::string toHex(ByteSpan bytes);
/// Either case; white space is skipped. Throws FormatError.
Bytes fromHex(std::string_view text);

/// Standard alphabet, padded.
std::string toBase64(ByteSpan bytes);
/// Throws FormatError.
Bytes fromBase64(std::string_view text);

enum class Endian { Little, Big };

/// Reads an integer from the start of `bytes`. Throws OutOfRangeError when there are too few.
template <std::integral T, Endian order = Endian::Little>
T loadInt(ByteSpan bytes) {
    if (bytes.size() < sizeof(T)) throwOutOfRange(sizeof(T) - 1, bytes.size());
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = value << 8 | std::to_integer<std::uint64_t>(bytes[order == Endian::Big ? i : sizeof(T) - 1 - i]);
    return static_cast<T>(value);
}

/// Writes an integer to the start of `bytes`. Throws OutOfRangeError when there are too few.
template <Endian order = Endian::Little, std::integral T>
void storeInt(std::span<std::byte> bytes, T value) {
    if (bytes.size() < sizeof(T)) throwOutOfRange(sizeof(T) - 1, bytes.size());
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[order == Endian::Big ? sizeof(T) - 1 - i : i] = std::byte(static_cast<std::uint64_t>(value) >> 8 * i);
}

template <Endian order = Endian::Little, std::integral T>
void appendInt(Bytes& to, T value) {
    to.resize(to.size() + sizeof(T));
    storeInt<order>(std::span(to).last(sizeof(T)), value);
}

/// A cursor over untrusted bytes: reading past the end throws FormatError.
class ByteReader {
public:
    explicit ByteReader(ByteSpan bytes) : _rest(bytes) {}

    std::size_t remaining() const { return _rest.size(); }
    ByteSpan take(std::uint64_t count);

    template <std::integral T, Endian order = Endian::Little>
    T read() {
        return loadInt<T, order>(take(sizeof(T)));
    }

private:
    ByteSpan _rest;
};

}  // namespace base

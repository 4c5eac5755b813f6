/*
 * Turns 64-bit integers into eight big-endian bytes and back; the signed forms go through the
 * unsigned ones, so the bits stay the same.
 */
#pragma once

#include <array>

#include "base/bytes.h"
#include "net/buffers/slice.h"

namespace Tavrin::IO {

/// 64-bit integers in network byte order.
struct ConvertUtils {
    static std::array<std::byte, 8> GetBytes(std::uint64_t value) {
        std::array<std::byte, 8> bytes;
        base::storeInt<base::Endian::Big>(bytes, value);
        return bytes;
    }
    static std::array<std::byte, 8> GetBytes(std::int64_t value) { return GetBytes(static_cast<std::uint64_t>(value)); }

    // All eight bytes must exist: in an array of 10, offset 2 works and offset 3 throws.
    static std::uint64_t ReadUInt64(base::ByteSpan array, int offset) {
        return base::loadInt<std::uint64_t, base::Endian::Big>(ovix::net::slice(array, offset, 8));
    }
    static std::int64_t ReadInt64(base::ByteSpan array, int offset) {
        return static_cast<std::int64_t>(ReadUInt64(array, offset));
    }
};

}  // namespace Tavrin::IO

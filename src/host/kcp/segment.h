#pragma once

#include <cstdint>
#include <optional>

#include "base/bytes.h"

namespace host::kcp {

/// How far `a` is ahead of `b`, for sequence numbers and clocks, which both wrap around.
constexpr std::int32_t lead(std::uint32_t a, std::uint32_t b) { return static_cast<std::int32_t>(a - b); }

enum class Command : std::uint8_t { Data = 81, Acknowledgement = 82, WindowQuestion = 83, WindowAnswer = 84 };

/// The unit on the wire; a datagram holds one or more. The fields are in wire order, little-endian.
struct Segment {
    static constexpr std::size_t headerSize = 24;

    std::uint32_t conversation = 0;
    Command command = Command::Data;
    std::uint8_t fragmentsToCome = 0;
    std::uint16_t freeWindow = 0;  ///< In segments.
    std::uint32_t timestamp = 0;   ///< Milliseconds. An acknowledgement echoes that of its segment.
    std::uint32_t number = 0;
    std::uint32_t receivedBefore = 0;  ///< The sender has every segment before this number.
    base::ByteSpan data;               ///< Follows its 32-bit length.

    /// Takes a segment off the front of `datagram`, or nothing when it is cut short. The command is not checked.
    static std::optional<Segment> take(base::ByteSpan& datagram);
    void appendTo(base::Bytes& datagram) const;
};

}  // namespace host::kcp

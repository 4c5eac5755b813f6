/*
 * Reads and writes one segment, header first and data behind it. Both directions go through the
 * fields in the same order, so a change to one needs the same change in the other.
 */
#include "host/kcp/segment.h"

namespace host::kcp {

std::optional<Segment> Segment::take(base::ByteSpan& datagram) {
    if (datagram.size() < headerSize) return std::nullopt;
    base::ByteReader reader(datagram);
    // Braces evaluate their initializers from left to right, which keeps these reads in wire
    // order.
    Segment segment{
        .conversation = reader.read<std::uint32_t>(),
        .command = Command{reader.read<std::uint8_t>()},
        .fragmentsToCome = reader.read<std::uint8_t>(),
        .freeWindow = reader.read<std::uint16_t>(),
        .timestamp = reader.read<std::uint32_t>(),
        .number = reader.read<std::uint32_t>(),
        .receivedBefore = reader.read<std::uint32_t>(),
    };
    const auto length = reader.read<std::uint32_t>();
    if (length > reader.remaining()) return std::nullopt;
    segment.data = reader.take(length);
    // Moved on only after success; a cut segment leaves the span untouched. The data still points
    // into the datagram's memory and must not outlive it.
    datagram = datagram.last(reader.remaining());
    return segment;
}

void Segment::appendTo(base::Bytes& datagram) const {
    base::appendInt(datagram, conversation);
    base::appendInt(datagram, static_cast<std::uint8_t>(command));
    base::appendInt(datagram, fragmentsToCome);
    base::appendInt(datagram, freeWindow);
    base::appendInt(datagram, timestamp);
    base::appendInt(datagram, number);
    base::appendInt(datagram, receivedBefore);
    base::appendInt(datagram, static_cast<std::uint32_t>(data.size()));
    base::append(datagram, data);
}

}  // namespace host::kcp

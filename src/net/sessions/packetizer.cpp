/*
 * Cuts a byte stream into packets with one buffer that serves two phases: first it collects the 4
 * bytes of the length field, then the id and body. `_length` tells the phases apart, and completed
 * packets wait in a queue until `CreatePacket` hands them out. An impossible length stops the
 * parsing until `startNewStream`.
 */
#include "net/sessions/packetizer.h"

#include "base/format.h"
#include "base/number.h"
#include "host/app/log.h"
#include "net/buffers/byte_buffer_allocator.h"
#include "net/buffers/slice.h"

namespace Tavrin::Net {

void StreamPacketizer::Clear() {
    startNewStream();
    while (!_packet.empty()) _packet.popFront()->Release();
}

void StreamPacketizer::startNewStream() {
    _buffer.reset();
    _length = 0;
    _derailed = false;
}

int StreamPacketizer::InputBytes(base::ByteSpan data, int offset, int size) {
    if (size <= 0) return 0;
    int completed = 0;
    for (base::ByteSpan rest = ovix::net::slice(data, offset, size); !rest.empty() && !_derailed;) {
        // What the current phase still lacks. For a body of 3 bytes it asks for 4, then for 5; if
        // only 2 of those 5 have arrived, the next input starts with 3 needed.
        const std::size_t needed = (_length > 0 ? _length : HeadSize) - buffer().writerIndex();
        const std::size_t count = std::min(needed, rest.size());
        _buffer->WriteBytes(rest.first(count));
        rest = rest.subspan(count);
        if (count < needed) break;
        if (_length == 0) {
            takeLengthField();
        } else {
            _NewPacket();
            ++completed;
        }
    }
    return completed;
}

void StreamPacketizer::takeLengthField() {
    const int bodyLength = _buffer->ReadInt32();
    // Rewinding lets the packet overwrite its length field, so it starts with the id.
    _buffer->setReaderIndex(0);
    _buffer->setWriterIndex(0);
    _derailed = bodyLength < 0 || bodyLength > PacketSizeMax;
    // The 2 bytes of the id are added, so even an empty body gives 2 and 0 keeps meaning that the
    // length is not known yet.
    if (!_derailed) _length = bodyLength + static_cast<int>(sizeof(std::uint16_t));
}

IO::ByteBuffer& StreamPacketizer::buffer() {
    if (!_buffer) _buffer.reset(IO::ByteBufferPooledAllocator::Default().Alloc());
    return *_buffer;
}

void StreamPacketizer::_NewPacket() {
    // The queue now owns the buffer and `_buffer` is empty, so the next use takes a fresh one from
    // the pool.
    _packet.pushBack(_buffer.handOver());
    _length = 0;
}

IO::ByteBufferPtr StreamPacketizer::CreatePacket() { return _packet.empty() ? nullptr : _packet.popFront(); }

void StreamPacketizer::Dump_(std::string_view title, base::ByteSpan data, int offset, int size) {
    // `size` is an end index: offset 2 and size 5 log 3 bytes.
    std::string text = base::format("Dump ({0}) for {1}:", std::int64_t{size} - offset, title) + '\n';
    for (int i = offset; i < size; ++i) text += base::format("0x{0:x2}, ", std::to_integer<int>(base::at(data, i)));
    host::logInfo(text + '\n');
}

void StreamPacketizer::Dump_(std::string_view name, base::ByteSpan data) {
    Dump_(name, data, 0, base::saturate(data.size()));
}

int StandPacketizer::InputBytes(base::ByteSpan data, int offset, int size) {
    if (size <= 0) return 0;
    buffer().WriteBytes(data, offset, size);
    _NewPacket();
    return size;
}

}  // namespace Tavrin::Net

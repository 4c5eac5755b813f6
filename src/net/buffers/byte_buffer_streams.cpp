#include "net/buffers/byte_buffer_streams.h"

#include "base/number.h"
#include "net/buffers/byte_buffer_allocator.h"

namespace Tavrin::IO {

ByteBuffer& ByteBufferStream::buffer() const {
    if (!_buffer) throw base::DisposedError("The stream is closed");
    return *_buffer;
}

std::int64_t ByteBufferStream::seek(std::int64_t offset, base::SeekOrigin origin) {
    if (!std::in_range<int>(offset)) throw base::OutOfRangeError("");
    switch (origin) {
        case base::SeekOrigin::Begin: setPosition(offset); break;
        case base::SeekOrigin::Current: setPosition(position() + offset); break;
        case base::SeekOrigin::End: setPosition(position() - offset); break;
    }
    return position();
}

ByteBufferReader::ByteBufferReader(const ByteBufferPtr& buffer)
    : ByteBufferStream(base::deref(buffer, "buffer").Retain()) {}

std::size_t ByteBufferReader::read(std::span<std::byte> target) {
    return std::max(buffer().ReadBytes(target, 0, base::saturate(target.size())), 0);
}

ByteBufferWriter::ByteBufferWriter() : ByteBufferStream(ByteBufferPooledAllocator::Default().Alloc()) {}

ByteBufferWriter::ByteBufferWriter(const ByteBufferPtr& buffer)
    : ByteBufferStream(base::deref(buffer, "buffer").Retain()) {}

void ByteBufferWriter::setPosition(std::int64_t position) {
    if (position < buffer().readerIndex()) buffer().setReaderIndex(position);
    buffer().setWriterIndex(position);
}

}  // namespace Tavrin::IO

#pragma once

#include "base/stream.h"
#include "net/buffers/byte_buffer.h"

// Streams over a buffer, for serializers.
namespace Tavrin::IO {

/// Holds one count of its buffer until it is closed or destroyed.
class ByteBufferStream : public base::Stream {
public:
    bool canSeek() const override { return true; }
    /// From the end, it goes `offset` back from the current position.
    std::int64_t seek(std::int64_t offset, base::SeekOrigin origin = base::SeekOrigin::Begin) override;
    void close() override { _buffer.reset(); }

protected:
    explicit ByteBufferStream(ByteBufferPtr counted) : _buffer(std::move(counted)) {}
    ByteBuffer& buffer() const;

    HeldBuffer _buffer;
};

class ByteBufferReader final : public ByteBufferStream {
public:
    explicit ByteBufferReader(const ByteBufferPtr& buffer);

    bool canRead() const override { return true; }
    /// Tells of the buffer; this stream refuses writes all the same.
    bool canWrite() const override { return buffer().isWritable(); }
    std::int64_t position() const override { return buffer().readerIndex(); }
    void setPosition(std::int64_t position) override { buffer().setReaderIndex(position); }
    /// What is left to read.
    std::int64_t length() const override { return buffer().readableBytes(); }
    std::size_t read(std::span<std::byte> target) override;
    /// Throws at the end.
    int ReadByte() { return buffer().ReadUByte(); }
};

class ByteBufferWriter final : public ByteBufferStream {
public:
    /// Writes to a buffer from the default pool.
    ByteBufferWriter();
    explicit ByteBufferWriter(const ByteBufferPtr& buffer);

    /// Null once closed.
    const ByteBufferPtr& raw() const { return _buffer.get(); }

    bool canWrite() const override { return true; }
    std::int64_t position() const override { return buffer().writerIndex(); }
    void setPosition(std::int64_t position) override;
    std::int64_t length() const override { return position(); }
    void setLength(std::int64_t length) override { setPosition(length); }
    void write(base::ByteSpan bytes) override { buffer().WriteBytes(bytes); }
    void WriteByte(std::uint8_t value) { buffer().WriteByte(value); }
};

}  // namespace Tavrin::IO

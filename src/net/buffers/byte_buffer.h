#pragma once

#include <atomic>
#include <bit>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "base/bytes.h"
#include "base/stream.h"

namespace Tavrin::IO {

class ByteBuffer;
class ByteBufferAllocator;
using ByteBufferPtr = std::shared_ptr<ByteBuffer>;

/// A growable byte array with a write and a read position. Integers are big-endian, floats little-endian. What does
/// not fit throws OutOfRangeError and leaves the buffer as it was.
///
/// It has two lifetimes. A shared_ptr always owns the memory; the count of `Retain` and `Release` only decides when the
/// buffer goes back to its pool. Any thread may change the count; all else is for one thread at a time.
class ByteBuffer : public std::enable_shared_from_this<ByteBuffer> {
public:
    /// The count starts at 1 without an allocator; with one, its `Alloc` does the counting.
    ByteBuffer(int initialCapacity, int maxCapacity, std::weak_ptr<ByteBufferAllocator> allocator = {});
    /// Shares the array, which must keep its size, with all of it readable. The count starts at 0.
    explicit ByteBuffer(std::shared_ptr<base::Bytes> data);

    ByteBufferPtr Retain();
    /// Returns null when that was the last holder.
    ByteBufferPtr Release();
    int refCount() const { return _refCount; }

    /// The whole storage. Like `readable`, valid until the buffer grows.
    std::span<std::byte> data() { return *_data; }
    base::ByteSpan readable() const;
    int capacity() const { return static_cast<int>(_data->size()); }
    int maxCapacity() const { return _maxCapacity; }
    int readableBytes() const { return _writePosition - _readPosition; }
    bool isWritable() const { return _writePosition < _maxCapacity; }

    int writerIndex() const { return _writePosition; }
    int readerIndex() const { return _readPosition; }
    void setWriterIndex(std::int64_t index);
    void setReaderIndex(std::int64_t index);

    void CheckReadalbe(int size) const;
    /// At least doubles the storage, and fails when that would pass the maximum, even if `size` itself would not.
    void EnsureCapacity(std::int64_t size);

    std::uint8_t ReadUByte() { return read<std::uint8_t>(); }
    std::int8_t ReadSByte() { return read<std::int8_t>(); }
    bool ReadBoolean() { return ReadUByte() != 0; }
    std::int16_t ReadInt16() { return read<std::int16_t>(); }
    std::uint16_t ReadUInt16() { return read<std::uint16_t>(); }
    std::int32_t ReadInt32() { return read<std::int32_t>(); }
    std::uint32_t ReadUInt32() { return read<std::uint32_t>(); }
    std::int64_t ReadInt64() { return read<std::int64_t>(); }
    std::uint64_t ReadUInt64() { return read<std::uint64_t>(); }
    float ReadSingle() { return std::bit_cast<float>(read<std::uint32_t, base::Endian::Little>()); }
    double ReadDouble() { return std::bit_cast<double>(read<std::uint64_t, base::Endian::Little>()); }
    /// Skips the bytes.
    void ReadBytes(int count) { consume(count); }
    /// Copies up to `size` bytes and returns how many there were.
    int ReadBytes(std::span<std::byte> dst, int dstOffset, int size);
    /// Nothing, not an empty array, when nothing is readable.
    std::optional<base::Bytes> ReadAllBytes();
    std::optional<std::string> ReadString();

    void WriteByte(std::uint8_t value) { write(value); }
    void WriteSByte(std::int8_t value) { write(value); }
    void WriteBoolean(bool value) { WriteByte(value ? 1 : 0); }
    void WriteInt16(std::int16_t value) { write(value); }
    void WriteUInt16(std::uint16_t value) { write(value); }
    void WriteInt32(std::int32_t value) { write(value); }
    void WriteUInt32(std::uint32_t value) { write(value); }
    void WriteInt64(std::int64_t value) { write(value); }
    void WriteUInt64(std::uint64_t value) { write(value); }
    void WriteSingle(float value) { write<base::Endian::Little>(std::bit_cast<std::uint32_t>(value)); }
    void WriteDouble(double value) { write<base::Endian::Little>(std::bit_cast<std::uint64_t>(value)); }
    void WriteBytes(base::ByteSpan data);
    void WriteBytes(base::ByteSpan src, int srcOffset, int count);
    /// The readable bytes of `other`, which may be null and is left as it is.
    void WriteBytes(const ByteBufferPtr& other);
    void WriteBytes(const void* memory, int size);
    /// Advances by `size`, however much the stream delivered.
    void WriteBytes(base::MemoryStream& stream, int size);
    /// Both advance over whatever the storage holds.
    void WriteBytes(int size) { extend(size); }
    void _SetPosition(int size) { extend(size); }
    /// A length, which is -1 for no text, and the bytes.
    void WriteString(std::optional<std::string_view> text);

    void FillZeros();
    void Reset();
    std::string ToString() const;

private:
    friend class ByteBufferPooledAllocator;

    /// Both move their position on and return the bytes that it passed.
    base::ByteSpan consume(int size);
    std::span<std::byte> extend(std::int64_t size);

    template <std::integral T, base::Endian order = base::Endian::Big>
    T read() {
        return base::loadInt<T, order>(consume(sizeof(T)));
    }

    template <base::Endian order = base::Endian::Big, std::integral T>
    void write(T value) {
        base::storeInt<order>(extend(sizeof(T)), value);
    }

    std::weak_ptr<ByteBufferAllocator> _allocator;
    std::atomic<int> _refCount = 0;
    std::shared_ptr<base::Bytes> _data;
    int _writePosition = 0;
    int _readPosition = 0;
    int _maxCapacity;
    bool _inFreeList = false;  ///< Guarded by the pool's lock.
};

/// Takes over one count of a buffer, which may be null, and releases it at the end of its scope.
class HeldBuffer {
public:
    explicit HeldBuffer(ByteBufferPtr buffer) : _buffer(std::move(buffer)) {}
    HeldBuffer(const HeldBuffer&) = delete;
    HeldBuffer& operator=(const HeldBuffer&) = delete;
    ~HeldBuffer() { reset(); }

    explicit operator bool() const { return _buffer != nullptr; }
    ByteBuffer& operator*() const { return *_buffer; }
    ByteBuffer* operator->() const { return _buffer.get(); }
    const ByteBufferPtr& get() const { return _buffer; }

    /// Passes the count on to the caller.
    ByteBufferPtr handOver() { return std::move(_buffer); }

    void reset(ByteBufferPtr next = nullptr) {
        if (const ByteBufferPtr old = std::exchange(_buffer, std::move(next))) old->Release();
    }

private:
    ByteBufferPtr _buffer;
};

}  // namespace Tavrin::IO

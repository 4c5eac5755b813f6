#include "net/buffers/byte_buffer.h"

#include <algorithm>
#include <cstring>

#include "base/format.h"
#include "base/number.h"
#include "net/buffers/byte_buffer_allocator.h"
#include "net/buffers/slice.h"

namespace Tavrin::IO {
namespace {

constexpr std::int64_t smallestGrownCapacity = 256;

void require(bool inRange) {
    if (!inRange) throw base::OutOfRangeError("");
}

}  // namespace

ByteBuffer::ByteBuffer(int initialCapacity, int maxCapacity, std::weak_ptr<ByteBufferAllocator> allocator)
    : _allocator(std::move(allocator)),
      _refCount(_allocator.expired() ? 1 : 0),
      _maxCapacity(std::max(maxCapacity, initialCapacity)) {
    require(initialCapacity >= 0);
    _data = std::make_shared<base::Bytes>(initialCapacity);
}

ByteBuffer::ByteBuffer(std::shared_ptr<base::Bytes> data) : _data(std::move(data)) {
    require(std::in_range<int>(base::deref(_data, "data").size()));
    _writePosition = _maxCapacity = capacity();
}

ByteBufferPtr ByteBuffer::Retain() {
    ++_refCount;
    return shared_from_this();
}

ByteBufferPtr ByteBuffer::Release() {
    ByteBufferPtr self = shared_from_this();
    if (--_refCount != 0) return self;
    _writePosition = _readPosition = 0;
    if (const auto allocator = _allocator.lock()) allocator->Recycle(std::move(self));
    return nullptr;
}

base::ByteSpan ByteBuffer::readable() const {
    return base::ByteSpan(*_data).subspan(_readPosition, std::max(readableBytes(), 0));
}

void ByteBuffer::setWriterIndex(std::int64_t index) {
    require(index >= 0 && index <= _maxCapacity);
    EnsureCapacity(index);
    _writePosition = static_cast<int>(index);
}

void ByteBuffer::setReaderIndex(std::int64_t index) {
    if (index == _readPosition) return;
    require(index >= 0 && index <= _writePosition);
    _readPosition = static_cast<int>(index);
}

void ByteBuffer::CheckReadalbe(int size) const {
    if (size < 0 || readableBytes() < size)
        throw base::OutOfRangeError(base::format("readableBytes {0} size {1}", readableBytes(), size));
}

void ByteBuffer::EnsureCapacity(std::int64_t size) {
    if (size <= capacity()) return;
    const std::int64_t grown = std::max({size, smallestGrownCapacity, std::int64_t{2} * capacity()});
    require(grown <= _maxCapacity);
    auto storage = std::make_shared<base::Bytes>(grown);
    std::ranges::copy(*_data, storage->begin());
    _data = std::move(storage);
}

base::ByteSpan ByteBuffer::consume(int size) {
    CheckReadalbe(size);
    return data().subspan(std::exchange(_readPosition, _readPosition + size), size);
}

std::span<std::byte> ByteBuffer::extend(std::int64_t size) {
    require(size >= 0);
    EnsureCapacity(_writePosition + size);
    return data().subspan(std::exchange(_writePosition, static_cast<int>(_writePosition + size)), size);
}

int ByteBuffer::ReadBytes(std::span<std::byte> dst, int dstOffset, int size) {
    const int count = std::min(size, readableBytes());
    if (count <= 0) return count;
    const std::span<std::byte> target = ovix::net::slice(dst, dstOffset, count);
    std::memmove(target.data(), consume(count).data(), count);
    return count;
}

std::optional<base::Bytes> ByteBuffer::ReadAllBytes() {
    if (readableBytes() <= 0) return std::nullopt;
    return base::toBytes(consume(readableBytes()));
}

std::optional<std::string> ByteBuffer::ReadString() {
    const int start = _readPosition;
    const int length = ReadInt32();
    if (length < 0) return std::nullopt;
    try {
        return std::string(base::asText(consume(length)));
    } catch (...) {
        _readPosition = start;
        throw;
    }
}

void ByteBuffer::WriteBytes(base::ByteSpan data) {
    if (data.empty()) return;
    // The source may be our own storage, which growing would free.
    const auto oldStorage = _writePosition + std::ssize(data) > capacity() ? _data : nullptr;
    std::memmove(extend(std::ssize(data)).data(), data.data(), data.size());
}

void ByteBuffer::WriteBytes(base::ByteSpan src, int srcOffset, int count) {
    WriteBytes(ovix::net::slice(src, srcOffset, count));
}

void ByteBuffer::WriteBytes(const ByteBufferPtr& other) {
    if (other) WriteBytes(other->readable());
}

void ByteBuffer::WriteBytes(const void* memory, int size) {
    require(size >= 0);
    if (size > 0 && !memory) base::throwNullReference("memory");
    WriteBytes(base::ByteSpan(static_cast<const std::byte*>(memory), size));
}

void ByteBuffer::WriteBytes(base::MemoryStream& stream, int size) { stream.read(extend(size)); }

void ByteBuffer::WriteString(std::optional<std::string_view> text) {
    if (!text) return WriteInt32(-1);
    const auto oldStorage = _data;  // The text may lie in it.
    // Room for both at once, so that a text that does not fit leaves no length behind.
    const std::span<std::byte> room = extend(4 + std::ssize(*text));
    base::storeInt<base::Endian::Big>(room, static_cast<std::int32_t>(text->size()));
    std::ranges::copy(base::asBytes(*text), room.begin() + 4);
}

void ByteBuffer::FillZeros() { std::ranges::fill(*_data, std::byte{0}); }

void ByteBuffer::Reset() {
    FillZeros();
    _writePosition = _readPosition = 0;
}

std::string ByteBuffer::ToString() const {
    return base::format("<ByteBuffer offset: {0} remain: {1} #{2}>", _readPosition, readableBytes(), capacity());
}

}  // namespace Tavrin::IO

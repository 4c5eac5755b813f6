#include "net/buffers/byte_buffer_allocator.h"

#include "base/immortal.h"

namespace Tavrin::IO {

std::shared_ptr<ByteBufferPooledAllocator> ByteBufferPooledAllocator::create(int count, int initialCapacity,
                                                                             int maxCapacity, bool traceMemoryLeak) {
    std::shared_ptr<ByteBufferPooledAllocator> pool(new ByteBufferPooledAllocator(maxCapacity));
    pool->_traceMemoryLeak = traceMemoryLeak;
    for (int i = 0; i < count; ++i) pool->Recycle(std::make_shared<ByteBuffer>(initialCapacity, maxCapacity, pool));
    return pool;
}

ByteBufferPooledAllocator& ByteBufferPooledAllocator::Default() {
    static base::Immortal<std::shared_ptr<ByteBufferPooledAllocator>> pool(
        create(16, DEFAULT_SIZE, DEFAULT_MAX_CAPACITY, false));
    return **pool;
}

ByteBufferPtr ByteBufferPooledAllocator::Alloc(int size) {
    ByteBufferPtr buffer = takeFree();
    if (!buffer) buffer = std::make_shared<ByteBuffer>(size, _maxCapacity, weak_from_this());
    // Set, not raised: a holder that released too often must not cost the next one its count.
    buffer->_refCount = 1;
    return buffer;
}

ByteBufferPtr ByteBufferPooledAllocator::takeFree() {
    const std::lock_guard lock(mutex_);
    if (freelist_.empty()) return nullptr;
    ByteBufferPtr buffer = std::move(freelist_.back());
    freelist_.pop_back();
    buffer->_inFreeList = false;
    return buffer;
}

void ByteBufferPooledAllocator::Recycle(ByteBufferPtr buffer) {
    const std::lock_guard lock(mutex_);
    if (!std::exchange(base::deref(buffer, "buffer")._inFreeList, true)) freelist_.push_back(std::move(buffer));
}

}  // namespace Tavrin::IO

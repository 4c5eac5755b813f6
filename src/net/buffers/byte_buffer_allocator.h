#pragma once

#include <mutex>
#include <vector>

#include "net/buffers/byte_buffer.h"

namespace Tavrin::IO {

/// Makes buffers, and takes them back when their count drops to zero. Any thread may call it.
class ByteBufferAllocator : public std::enable_shared_from_this<ByteBufferAllocator> {
public:
    static constexpr int DEFAULT_SIZE = 1024;
    static constexpr int DEFAULT_MAX_CAPACITY = 2147483647;

    virtual ~ByteBufferAllocator() = default;

    /// The buffer comes with a count of 1, for the caller to release.
    virtual ByteBufferPtr Alloc(int size) = 0;
    ByteBufferPtr Alloc() { return Alloc(DEFAULT_SIZE); }
    virtual void Recycle(ByteBufferPtr buffer) = 0;

    /// Stored only.
    bool traceMemoryLeak() const { return _traceMemoryLeak; }

protected:
    bool _traceMemoryLeak = false;
};

/// A stack of free buffers that only grows. Buffers may outlive their pool.
class ByteBufferPooledAllocator final : public ByteBufferAllocator {
public:
    static std::shared_ptr<ByteBufferPooledAllocator> create(int count, int initialCapacity, int maxCapacity,
                                                             bool traceMemoryLeak);
    /// The pool of the whole transport.
    static ByteBufferPooledAllocator& Default();

    using ByteBufferAllocator::Alloc;
    /// A reused buffer keeps its capacity and its old content, whatever `size` is.
    ByteBufferPtr Alloc(int size) override;
    /// Ignores a buffer that is free already.
    void Recycle(ByteBufferPtr buffer) override;

private:
    explicit ByteBufferPooledAllocator(int maxCapacity) : _maxCapacity(maxCapacity) {}
    ByteBufferPtr takeFree();

    int _maxCapacity;
    std::mutex mutex_;
    std::vector<ByteBufferPtr> freelist_;
};

class ByteBufferUnpooledAllocator final : public ByteBufferAllocator {
public:
    using ByteBufferAllocator::Alloc;
    ByteBufferPtr Alloc(int size) override { return std::make_shared<ByteBuffer>(size, DEFAULT_MAX_CAPACITY); }
    void Recycle(ByteBufferPtr) override {}
};

}  // namespace Tavrin::IO

#pragma once

#include <mutex>
#include <vector>

#include "base/ring_queue.h"
#include "net/buffers/byte_buffer.h"

namespace Tavrin::Net {

/// Carries values between threads. An empty queue gives `T()`.
template <class T>
class LockedQueue {
public:
    int count() const {
        const std::lock_guard lock(_mutex);
        return static_cast<int>(_sendQ.size());
    }

    void PushBack(T value) {
        const std::lock_guard lock(_mutex);
        _sendQ.pushBack(std::move(value));
    }

    void PushFront(T value) {
        const std::lock_guard lock(_mutex);
        _sendQ.pushFront(std::move(value));
    }

    T Peek() const {
        const std::lock_guard lock(_mutex);
        return _sendQ.empty() ? T() : _sendQ[0];
    }

    T Pop() {
        const std::lock_guard lock(_mutex);
        return _sendQ.empty() ? T() : _sendQ.popFront();
    }

    /// Moves everything to the end of `list`, and returns how much that was.
    int TransferTo(std::vector<T>& list) {
        const std::lock_guard lock(_mutex);
        const int moved = static_cast<int>(_sendQ.size());
        while (!_sendQ.empty()) list.push_back(_sendQ.popFront());
        return moved;
    }

    void Clear() {
        const std::lock_guard lock(_mutex);
        while (!_sendQ.empty()) _sendQ.popFront();
    }

private:
    mutable std::mutex _mutex;
    base::RingQueue<T> _sendQ;
};

/// Neither retains nor releases: who pushes a buffer hands its count over, and who pops one takes it.
using ByteBufferQueue = LockedQueue<IO::ByteBufferPtr>;

}  // namespace Tavrin::Net

#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace base {

/// A queue in one block that only grows, so that steady use never allocates. Indices count from the front and, like
/// `popFront`, must name an element.
template <class T>
class RingQueue {
public:
    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }

    T& operator[](std::size_t index) { return _slots[slotOf(index)]; }
    const T& operator[](std::size_t index) const { return _slots[slotOf(index)]; }

    void pushBack(T value) {
        makeRoom();
        (*this)[_size++] = std::move(value);
    }

    void pushFront(T value) {
        makeRoom();
        _head = slotOf(_slots.size() - 1);
        ++_size;
        (*this)[0] = std::move(value);
    }

    T popFront() {
        T value = std::exchange((*this)[0], T());
        _head = slotOf(1);
        --_size;
        return value;
    }

private:
    std::size_t slotOf(std::size_t index) const { return (_head + index) & (_slots.size() - 1); }

    void makeRoom() {
        if (_size < _slots.size()) return;
        std::vector<T> larger(std::max<std::size_t>(32, 2 * _size));
        for (std::size_t i = 0; i < _size; ++i) larger[i] = std::move((*this)[i]);
        _slots = std::move(larger);
        _head = 0;
    }

    std::vector<T> _slots;  ///< None, or a power of two of them.
    std::size_t _head = 0;
    std::size_t _size = 0;
};

}  // namespace base

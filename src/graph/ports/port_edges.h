#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>

#include "graph/model/fwd.h"

namespace Pb::Graph {

/// The edges held by one port, in the order they came. Nearly every port has one edge or none, so a single edge is
/// held in place: walking a graph then reads the port and the edge, with no list in between. As small as a vector.
class PortEdges {
public:
    /// An edge, and where it is: while the edge lives, a walk reads it there without taking a share of it.
    struct Held {
        Held() = default;
        Held(const EdgePtr& edge) : weak(edge), address(edge.get()) {}

        bool expired() const { return weak.expired(); }
        EdgePtr lock() const { return weak.lock(); }
        /// The edge, or null once it is gone. Read it at once: whatever may drop the edge makes this dangle.
        const SerializableEdge* live() const { return weak.expired() ? nullptr : address; }
        void reset() { *this = {}; }

        std::weak_ptr<SerializableEdge> weak;
        SerializableEdge* address = nullptr;
    };

    PortEdges() : _one() {}
    PortEdges(const PortEdges& other) : PortEdges() {
        reserve(other._size);
        for (const Held& held : other) push_back(held);
    }
    PortEdges& operator=(const PortEdges& other) {
        if (this != &other) {
            clear();
            reserve(other._size);
            for (const Held& held : other) push_back(held);
        }
        return *this;
    }
    ~PortEdges() {
        clear();
        if (inPlace())
            _one.~Held();
        else
            std::allocator<Held>().deallocate(_many, _capacity);
    }

    std::size_t size() const { return _size; }
    bool empty() const { return _size == 0; }
    Held* begin() { return data(); }
    Held* end() { return data() + _size; }
    const Held* begin() const { return data(); }
    const Held* end() const { return data() + _size; }
    const Held& operator[](std::size_t index) const { return data()[index]; }
    Held& operator[](std::size_t index) { return data()[index]; }

    void push_back(const Held& held) {
        if (_size == _capacity) reserve(2 * std::size_t{_capacity});
        // The place in use when the list is in place is `_one` itself, which is always alive.
        if (inPlace())
            _one = held;
        else
            new (_many + _size) Held(held);
        ++_size;
    }

    /// Keeps the order of those that stay.
    template <class Predicate>
    void erase_if(Predicate drop) {
        Held* const kept = std::remove_if(begin(), end(), drop);
        truncate(static_cast<std::size_t>(kept - begin()));
    }

    void clear() { truncate(0); }

private:
    bool inPlace() const { return _capacity == 1; }
    Held* data() { return inPlace() ? &_one : _many; }
    const Held* data() const { return inPlace() ? &_one : _many; }

    void reserve(std::size_t capacity) {
        if (capacity <= _capacity) return;
        Held* const moved = std::allocator<Held>().allocate(capacity);
        std::uninitialized_move(begin(), end(), moved);
        const std::size_t size = _size;
        clear();
        if (inPlace())
            _one.~Held();
        else
            std::allocator<Held>().deallocate(_many, _capacity);
        _many = moved;
        _size = static_cast<std::uint32_t>(size);
        _capacity = static_cast<std::uint32_t>(capacity);
    }

    void truncate(std::size_t size) {
        if (inPlace()) {
            if (size == 0) _one.reset();
        } else {
            std::destroy(_many + size, _many + _size);
        }
        _size = static_cast<std::uint32_t>(std::min<std::size_t>(size, _size));
    }

    union {
        Held _one;    ///< While the capacity is 1.
        Held* _many;  ///< Otherwise; the first `_size` are alive.
    };
    std::uint32_t _size = 0;
    std::uint32_t _capacity = 1;
};

}  // namespace Pb::Graph

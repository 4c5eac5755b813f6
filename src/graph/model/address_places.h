#pragma once

#include <bit>
#include <cstdint>
#include <optional>
#include <vector>

namespace Pb::Graph {

/// Places in a list, found by the address of what they stand for. A flat table with a multiplicative hash: the walks
/// over a whole graph look every edge's ends up, and a node-based map would cost a miss or two more for each.
class AddressPlaces {
public:
    /// Room for `count` addresses, at most half full, so that a search soon ends at an empty slot.
    explicit AddressPlaces(std::size_t count)
        : _bits(std::countr_zero(std::bit_ceil(2 * count + 2))), _slots(std::size_t{1} << _bits) {}

    /// A later place for the same original replaces the earlier.
    void add(const void* original, std::size_t place) {
        std::size_t slot = home(original);
        while (_slots[slot].original && _slots[slot].original != original) slot = next(slot);
        _slots[slot] = {original, place};
    }

    std::optional<std::size_t> find(const void* original) const {
        for (std::size_t slot = home(original); _slots[slot].original; slot = next(slot))
            if (_slots[slot].original == original) return _slots[slot].place;
        return std::nullopt;
    }

private:
    struct Slot {
        const void* original = nullptr;
        std::size_t place = 0;
    };

    /// The top bits of a multiplicative hash, which spreads addresses that differ only in their low bits.
    std::size_t home(const void* original) const {
        return (reinterpret_cast<std::uintptr_t>(original) * 0x9E3779B97F4A7C15u) >> (64 - _bits);
    }
    std::size_t next(std::size_t slot) const { return (slot + 1) & (_slots.size() - 1); }

    int _bits;
    std::vector<Slot> _slots;
};

}  // namespace Pb::Graph

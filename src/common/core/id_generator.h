#pragma once

#include <cstdint>
#include <unordered_set>

namespace ovix {

/// Hands out small ids from 1 up, the lowest freed one first.
class IDGenerator {
public:
    std::uint32_t generateID();
    /// Reserves an id that came from elsewhere.
    void addID(std::uint32_t id) { s_usedID.insert(id); }
    void removeID(std::uint32_t id);
    void clear();

    bool isIDUsed(std::uint32_t id) const { return s_usedID.contains(id); }
    bool isEmpty() const { return s_usedID.empty(); }

private:
    std::unordered_set<std::uint32_t> s_usedID;
    std::uint32_t _lastId = 1;  ///< Where the next search starts.
};

}  // namespace ovix

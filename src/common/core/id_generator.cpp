#include "common/core/id_generator.h"

#include <algorithm>

namespace ovix {

std::uint32_t IDGenerator::generateID() {
    while (!s_usedID.insert(_lastId).second) ++_lastId;
    return _lastId++;
}

void IDGenerator::removeID(std::uint32_t id) {
    if (s_usedID.erase(id)) _lastId = std::min(_lastId, id);
}

void IDGenerator::clear() {
    s_usedID.clear();
    _lastId = 1;
}

}  // namespace ovix

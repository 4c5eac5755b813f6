/*
 * Writes a vector as text and throws the error that the inline index operator raises for a bad
 * index.
 */
#include "host/fixed/fixed_vector.h"

#include "base/error.h"

namespace host::fixed {

void FixedVector3::throwBadIndex(std::size_t index) {
    throw base::OutOfRangeError("A fixed-point vector has no component " + std::to_string(index));
}

std::string FixedVector3::toText() const { return "(" + x.toText() + ", " + y.toText() + ", " + z.toText() + ")"; }

}  // namespace host::fixed

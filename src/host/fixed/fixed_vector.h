#pragma once

#include "host/fixed/fixed.h"

namespace host::fixed {

/// Four fixed-point numbers, for rectangles and extents that logic must keep exact.
struct FixedVector4 {
    Fixed x, y, z, w;

    /// Each component rounded as `Fixed::fromFloat` rounds.
    static FixedVector4 fromFloats(float x, float y, float z, float w) {
        return {Fixed::fromFloat(x), Fixed::fromFloat(y), Fixed::fromFloat(z), Fixed::fromFloat(w)};
    }

    friend constexpr bool operator==(const FixedVector4&, const FixedVector4&) = default;
};

}  // namespace host::fixed

namespace host {
using fixed::FixedVector4;
}

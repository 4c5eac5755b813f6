#pragma once

#include "host/fixed/fixed_vector.h"

namespace host::fixed {

/// A rotation as a quaternion of fixed-point numbers, stored x, y, z, w. A default one is all zeros, which is not a
/// rotation: game code that keeps one tests `isIdentity` before it turns anything. Any thread.
struct FixedQuaternion {
    Fixed x;
    Fixed y;
    Fixed z;
    Fixed w;

    friend constexpr bool operator==(const FixedQuaternion&, const FixedQuaternion&) = default;

    static constexpr FixedQuaternion identity() { return {0, 0, 0, 1}; }
    /// Exactly (0, 0, 0, 1).
    constexpr bool isIdentity() const { return *this == identity(); }

    /// Turns about z, then x, then y, by angles in degrees.
    static FixedQuaternion fromEuler(Fixed xDegrees, Fixed yDegrees, Fixed zDegrees);
    static FixedQuaternion angleAxis(Fixed degrees, const FixedVector3& unitAxis);

    /// `a * b` applies b first.
    friend FixedQuaternion operator*(const FixedQuaternion& a, const FixedQuaternion& b);
    /// Turns a vector; the quaternion is taken to be of unit length.
    friend FixedVector3 operator*(const FixedQuaternion& q, const FixedVector3& v);

    std::string toText() const;
};

}  // namespace host::fixed

namespace host {
using fixed::FixedQuaternion;
}

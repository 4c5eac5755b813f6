#pragma once

#include <array>

#include "host/fixed/fixed_vector.h"

namespace host::fixed {

/// A 3 x 3 matrix of fixed-point numbers, kept as its columns: the images of the unit axes. It turns vectors for the
/// convex shapes, which need a matrix rather than a quaternion so that the inverse turn is a transpose. Any thread.
struct FixedMatrix3 {
    std::array<FixedVector3, 3> columns{FixedVector3::right(), FixedVector3::up(), FixedVector3::forward()};

    friend constexpr bool operator==(const FixedMatrix3&, const FixedMatrix3&) = default;

    static constexpr FixedMatrix3 identity() { return {}; }
    /// Turns about z by `roll`, then about x by `pitch`, then about y by `yaw`, in radians: the order of the Euler
    /// angles of a transform.
    static FixedMatrix3 fromYawPitchRoll(Fixed yaw, Fixed pitch, Fixed roll);

    constexpr FixedVector3 operator*(const FixedVector3& v) const {
        return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z;
    }
    /// The transpose times `v`: the inverse turn of a rotation.
    constexpr FixedVector3 transposeTimes(const FixedVector3& v) const {
        return {dot(columns[0], v), dot(columns[1], v), dot(columns[2], v)};
    }
    constexpr FixedMatrix3 operator*(const FixedMatrix3& other) const {
        return {{*this * other.columns[0], *this * other.columns[1], *this * other.columns[2]}};
    }
};

}  // namespace host::fixed

namespace host {
using fixed::FixedMatrix3;
}

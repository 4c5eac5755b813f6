#pragma once

#include "host/fixed/fixed_matrix.h"

namespace host::fixed {

/// A convex solid of lock-step game logic: a box, sphere, cylinder or capsule, placed by a position and an orientation
/// matrix. The round ones stand along their own y axis with their geometric centre at the position. Any thread; a
/// shape is a value.
class ConvexShape {
public:
    enum class Kind { Box, Sphere, Cylinder, Capsule };

    /// A point at the origin: a sphere of radius 0.
    ConvexShape() = default;

    /// `size` is the whole size along the box's own axes. Sizes are taken without their sign, as of a mirrored
    /// transform.
    static ConvexShape box(const FixedVector3& size);
    static ConvexShape sphere(Fixed radius);
    static ConvexShape cylinder(Fixed height, Fixed radius);
    /// `length` is the distance between the centres of the two end caps.
    static ConvexShape capsule(Fixed length, Fixed radius);

    FixedVector3 position;
    FixedMatrix3 orientation;

    Kind kind() const { return _kind; }
    /// A box's half size; the round ones have only y, half their straight length.
    const FixedVector3& halfSize() const { return _half; }
    /// Zero for a box.
    Fixed radius() const { return _radius; }
    /// The point of the shape furthest along `unitDirection`, in world space.
    FixedVector3 support(const FixedVector3& unitDirection) const;

private:
    ConvexShape(Kind kind, const FixedVector3& half, Fixed radius) : _kind(kind), _half(half), _radius(radius) {}

    Kind _kind = Kind::Sphere;
    FixedVector3 _half;
    Fixed _radius;
};

/// Whether two convex shapes touch or overlap, by a search over their difference with a bounded number of steps.
/// Gaps of up to a millionth count as touching; for shapes that together reach more than 2^24 units, the search's
/// resolution, about 1e-13 of their reach, takes its place. The answer depends on integers only, so every machine gives
/// the same. Nothing overflows for shapes anywhere in the number's range whose half sizes and radii add up to less than
/// 2^30 units. Allocates nothing.
bool intersects(const ConvexShape& a, const ConvexShape& b);

/// `v` scaled to unit length, or zero for zero. Small vectors keep their direction: they are scaled up first.
FixedVector3 normalized(const FixedVector3& v);

}  // namespace host::fixed

namespace host {
using fixed::ConvexShape;
}

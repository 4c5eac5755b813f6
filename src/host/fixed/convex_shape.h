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

    /// `size` is the whole size along the box's own axes.
    static ConvexShape box(const FixedVector3& size);
    static ConvexShape sphere(Fixed radius);
    static ConvexShape cylinder(Fixed height, Fixed radius);
    /// `length` is the distance between the centres of the two end caps.
    static ConvexShape capsule(Fixed length, Fixed radius);

    FixedVector3 position;
    FixedMatrix3 orientation;

    Kind kind() const { return _kind; }
    /// The point of the shape furthest along `unitDirection`, in world space.
    FixedVector3 support(const FixedVector3& unitDirection) const;

private:
    ConvexShape(Kind kind, const FixedVector3& half, Fixed radius) : _kind(kind), _half(half), _radius(radius) {}

    Kind _kind = Kind::Sphere;
    FixedVector3 _half;  ///< A box's half size; the round ones use only y, half their straight length.
    Fixed _radius;
};

/// Whether two convex shapes touch or overlap, by a search over their difference with a bounded number of steps.
/// Gaps of up to a millionth count as touching. The answer depends on integers only, so every machine gives the same;
/// positions are meant to lie within a few thousand units of each other. Allocates nothing.
bool intersects(const ConvexShape& a, const ConvexShape& b);

/// `v` scaled to unit length, or zero for zero. Small vectors keep their direction: they are scaled up first.
FixedVector3 normalized(const FixedVector3& v);

}  // namespace host::fixed

namespace host {
using fixed::ConvexShape;
}

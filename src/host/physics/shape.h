#pragma once

#include <optional>

#include "host/math/geometry.h"

namespace host::physics {

/// A solid in world space: either an oriented box, whose radius is 0, or a sphere, whose extents are. Touching counts
/// as overlapping throughout.
struct Shape {
    Vec3 center;
    Quat rotation;
    Vec3 extents;  ///< Half the size.
    float radius = 0;

    static Shape box(const Vec3& center, const Quat& rotation, const Vec3& extents);
    static Shape sphere(const Vec3& center, float radius);

    /// The point itself when it is inside.
    Vec3 closestPoint(const Vec3& point) const;
    bool overlaps(const Shape& other) const;
    bool overlapsCapsule(const Vec3& start, const Vec3& end, float capsuleRadius) const;
    /// How far this shape moves along a direction of length 1 until it touches `other`. Nothing when it never does, or
    /// overlaps it from the start.
    std::optional<float> travelUntil(const Shape& other, const Vec3& direction) const;
    /// The outward normal at a point of the surface.
    Vec3 normalAt(const Vec3& point) const;
};

}  // namespace host::physics

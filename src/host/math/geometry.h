#pragma once

#include <array>

#include "host/math/matrix.h"

namespace host {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 size() const { return {width, height}; }
    /// The low edges are inside, the high ones outside.
    bool contains(const Vec2& point) const;
    friend bool operator==(const Rect&, const Rect&) = default;

    static void describe(base::TypeBuilder<Rect>& type);
};

struct RectInt {
    int x = 0, y = 0, width = 0, height = 0;

    friend bool operator==(const RectInt&, const RectInt&) = default;
    static void describe(base::TypeBuilder<RectInt>& type);
};

/// An axis-aligned box. Its faces count as inside.
struct Bounds {
    Vec3 center;
    Vec3 extents;  ///< Half the size.

    static Bounds fromSize(const Vec3& center, const Vec3& size) { return {center, size * 0.5f}; }
    static Bounds fromMinMax(const Vec3& min, const Vec3& max) { return fromSize((min + max) * 0.5f, max - min); }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(const Vec3& point) const;
    bool intersects(const Bounds& other) const;
    Vec3 closestPoint(const Vec3& point) const;
    void encapsulate(const Vec3& point);
    void encapsulate(const Bounds& other);
    /// The box around this one after an affine transformation.
    Bounds transformed(const Mat4& matrix) const;
    friend bool operator==(const Bounds&, const Bounds&) = default;

    static void describe(base::TypeBuilder<Bounds>& type);
};

struct BoundsInt {
    Vec3Int position;
    Vec3Int size;

    friend bool operator==(const BoundsInt&, const BoundsInt&) = default;
    static void describe(base::TypeBuilder<BoundsInt>& type);
};

struct Ray {
    Vec3 origin;
    Vec3 direction;  ///< Of length 1.
};

struct Plane {
    Vec3 normal;  ///< Of length 1.
    float distance = 0;

    /// Positive on the side that the normal points to.
    float signedDistance(const Vec3& point) const { return glm::dot(normal, point) + distance; }
};

/// The six planes of a view, facing inwards: left, right, bottom, top, near, far.
struct Frustum {
    std::array<Plane, 6> planes;

    static Frustum fromMatrix(const Mat4& worldToClip);
    /// False only when the box lies wholly outside one plane; touching counts.
    bool intersects(const Bounds& bounds) const;
};

}  // namespace host

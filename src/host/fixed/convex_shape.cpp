#include "host/fixed/convex_shape.h"

#include <array>

namespace host::fixed {
namespace {

/// Enough for any pair of these shapes to settle, near contact too; one that has not is within a few millionths of
/// touching, and counts as touching.
constexpr int maxSteps = 64;
/// The search works on the shapes' difference shrunk by a power of two until the two shapes' reaches add up to less
/// than this many units. Its products then have at most two factors of that size, which stay far inside the range.
constexpr std::int64_t largestReach = std::int64_t{4096} << Fixed::fractionBits;

constexpr bool isZero(const FixedVector3& v) { return v == FixedVector3::zero(); }
constexpr Fixed sideOf(Fixed value, Fixed half) { return value < 0 ? -half : half; }

/// `v` divided by its largest component, so that a product of it with another vector grows no larger than that
/// vector. Only its direction matters where it is used.
FixedVector3 rescaled(const FixedVector3& v) {
    const Fixed largest = max(abs(v.x), max(abs(v.y), abs(v.z)));
    if (largest == 0) return {};
    return {v.x / largest, v.y / largest, v.z / largest};
}

/// The points of the search, newest first, and the direction of the next one.
struct Simplex {
    std::array<FixedVector3, 4> points;
    int count = 0;
    FixedVector3 direction;
};

/// Square to the segment's line, towards the origin from it; zero when the origin lies on that line.
FixedVector3 squareTowardsOrigin(const FixedVector3& edge, const FixedVector3& toOrigin) {
    return cross(rescaled(cross(edge, toOrigin)), edge);
}

// Each step keeps the part of the simplex nearest the origin, newest point first, and points the direction from it
// to the origin. True means that the origin lies inside or on the simplex. Every normal is rescaled before it meets
// a third factor, so that no product grows past the square of the shapes' reach.

bool line(Simplex& s) {
    const FixedVector3 p = s.points[0], q = s.points[1];
    const FixedVector3 pq = q - p, po = -p;
    if (dot(pq, po) > 0) {
        s.direction = squareTowardsOrigin(pq, po);
        return isZero(s.direction);
    }
    s.count = 1;
    s.direction = po;
    return false;
}

bool triangle(Simplex& s) {
    const FixedVector3 p = s.points[0], q = s.points[1], r = s.points[2];
    const FixedVector3 pq = q - p, pr = r - p, po = -p;
    const FixedVector3 normal = rescaled(cross(pq, pr));
    if (dot(cross(normal, pr), po) > 0) {
        if (dot(pr, po) > 0) {
            s.points = {p, r};
            s.count = 2;
            s.direction = squareTowardsOrigin(pr, po);
            return isZero(s.direction);
        }
        s.points = {p, q};
        s.count = 2;
        return line(s);
    }
    if (dot(cross(pq, normal), po) > 0) {
        s.points = {p, q};
        s.count = 2;
        return line(s);
    }
    const Fixed side = dot(normal, po);
    if (side == 0) return true;
    // Kept so that the origin lies on the side of (q - p) x (r - p).
    if (side < 0) s.points = {p, r, q};
    s.direction = side > 0 ? normal : -normal;
    return false;
}

bool tetrahedron(Simplex& s) {
    // d is the newest point, above the triangle (a, b, c) that the last step left.
    const FixedVector3 d = s.points[0], a = s.points[1], b = s.points[2], c = s.points[3];
    const FixedVector3 dO = -d;
    const std::array<std::array<FixedVector3, 3>, 3> faces{{{d, a, b}, {d, b, c}, {d, c, a}}};
    // Of the faces that the origin lies outside, the one it lies furthest outside. Near contact the tetrahedron is
    // flat and the origin can be a hair outside two faces; taking the first of them makes the search circle for ever.
    const std::array<FixedVector3, 3>* outside = nullptr;
    Fixed furthest = 0;
    for (const auto& face : faces)
        if (const Fixed height = dot(normalized(cross(face[1] - d, face[2] - d)), dO); height > furthest) {
            furthest = height;
            outside = &face;
        }
    if (!outside) return true;
    s.points = {(*outside)[0], (*outside)[1], (*outside)[2]};
    s.count = 3;
    return triangle(s);
}

bool step(Simplex& s) {
    switch (s.count) {
        case 2: return line(s);
        case 3: return triangle(s);
        default: return tetrahedron(s);
    }
}

/// How far the shape reaches from its position along any world axis, or further.
__int128 reachOf(const ConvexShape& shape) {
    const FixedVector3& half = shape.halfSize();
    return __int128{half.x.raw()} + half.y.raw() + half.z.raw() + shape.radius().raw();
}

/// The difference of the shapes' supports, shrunk by `shift` bits.
FixedVector3 supportOfDifference(const ConvexShape& a, const ConvexShape& b, const FixedVector3& direction, int shift) {
    const FixedVector3 point = a.support(direction) - b.support(-direction);
    return {Fixed::fromRaw(point.x.raw() >> shift), Fixed::fromRaw(point.y.raw() >> shift),
            Fixed::fromRaw(point.z.raw() >> shift)};
}

}  // namespace

ConvexShape ConvexShape::box(const FixedVector3& size) {
    return {Kind::Box, FixedVector3{abs(size.x), abs(size.y), abs(size.z)} * half, 0};
}
ConvexShape ConvexShape::sphere(Fixed radius) { return {Kind::Sphere, {}, abs(radius)}; }
ConvexShape ConvexShape::cylinder(Fixed height, Fixed radius) {
    return {Kind::Cylinder, {0, abs(height) * half, 0}, abs(radius)};
}
ConvexShape ConvexShape::capsule(Fixed length, Fixed radius) {
    return {Kind::Capsule, {0, abs(length) * half, 0}, abs(radius)};
}

FixedVector3 ConvexShape::support(const FixedVector3& unitDirection) const {
    if (_kind == Kind::Sphere) return position + unitDirection * _radius;
    const FixedVector3 local = orientation.transposeTimes(unitDirection);
    FixedVector3 furthest;
    switch (_kind) {
        case Kind::Box:
            furthest = {sideOf(local.x, _half.x), sideOf(local.y, _half.y), sideOf(local.z, _half.z)};
            break;
        case Kind::Cylinder: {
            const FixedVector3 rim = normalized({local.x, 0, local.z}) * _radius;
            furthest = {rim.x, sideOf(local.y, _half.y), rim.z};
            break;
        }
        default: return position + orientation * FixedVector3{0, sideOf(local.y, _half.y), 0} + unitDirection * _radius;
    }
    return position + orientation * furthest;
}

FixedVector3 normalized(const FixedVector3& v) {
    // Scaled so that the largest component is one, the square of the length neither underflows nor overflows.
    const FixedVector3 scaled = rescaled(v);
    if (isZero(scaled)) return {};
    const Fixed length = sqrt(dot(scaled, scaled));
    return {scaled.x / length, scaled.y / length, scaled.z / length};
}

bool intersects(const ConvexShape& a, const ConvexShape& b) {
    // Shapes further apart along an axis than they reach together cannot touch; this also keeps the search's
    // numbers small, however far from the origin the pair is.
    const __int128 reach = reachOf(a) + reachOf(b);
    for (std::size_t axis = 0; axis < 3; ++axis) {
        const __int128 apart = __int128{b.position[axis].raw()} - a.position[axis].raw();
        if (apart > reach || -apart > reach) return false;
    }
    int shift = 0;
    while ((reach >> shift) >= largestReach) ++shift;
    const Fixed tolerance = Fixed::fromRaw(millionth.raw() >> shift);

    Simplex s;
    // The positions are within the reach of each other, so their difference does not wrap.
    const FixedVector3 offset = b.position - a.position;
    s.direction = isZero(offset) ? FixedVector3::right() : offset;
    for (int stepCount = 0; stepCount < maxSteps; ++stepCount) {
        const FixedVector3 direction = normalized(s.direction);
        if (isZero(direction)) return true;
        const FixedVector3 point = supportOfDifference(a, b, direction, shift);
        // Nothing of the difference lies beyond the origin along this direction: a plane separates the shapes.
        if (dot(point, direction) < -tolerance) return false;
        if (isZero(point)) return true;
        for (int i = s.count; i > 0; --i) s.points[i] = s.points[i - 1];
        s.points[0] = point;
        ++s.count;
        if (s.count == 1) {
            s.direction = -point;
            continue;
        }
        if (step(s)) return true;
    }
    return true;
}

}  // namespace host::fixed

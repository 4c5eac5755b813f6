/*
 * Treats a box and a sphere alike as a core box grown by a radius, with one of the two parts zero.
 * Tests against a sphere reduce to the distance from its centre to the other shape's core,
 * measured in that shape's frame. Two boxes are compared by their shadows on separating axes
 * instead. `travelUntil` first rules out an initial overlap, on which both of its methods rely,
 * and then picks one of them.
 */
#include "host/physics/shape.h"

#include <algorithm>
#include <limits>

namespace host::physics {
namespace {

constexpr float infinity = std::numeric_limits<float>::infinity();

// A box whose extents are all zero also passes, and acts as a sphere of radius 0.
bool isSphere(const Shape& shape) { return shape.extents == Vec3(); }

// The conjugate undoes the rotation only while the quaternion has length 1.
Vec3 toLocal(const Shape& shape, const Vec3& point) { return glm::conjugate(shape.rotation) * (point - shape.center); }

/// From the nearest point of the shape without its radius to a point, both in the shape's frame.
Vec3 offsetFromCore(const Shape& shape, const Vec3& local) {
    // With extents (1, 1, 1), the point (3, 0.5, 0) clamps to (1, 0.5, 0) and the offset is (2, 0,
    // 0). A point inside gives zero. Extents must not be negative, or the clamp's limits would
    // cross.
    return local - glm::clamp(local, -shape.extents, shape.extents);
}

/// The distances of travel between which two boxes overlap.
struct Span {
    // Starts unbounded and is only ever narrowed; `first` above `last` means no overlap at all.
    float first = -infinity;
    float last = infinity;

    bool contains(float distance) const { return first <= distance && distance <= last; }
};

/// Two boxes overlap while their shadows do on each of the fifteen axes that could separate them.
Span overlapSpan(const Shape& moving, const Shape& resting, const Vec3& direction) {
    const glm::mat3 movingAxes = glm::mat3_cast(moving.rotation);
    const glm::mat3 restingAxes = glm::mat3_cast(resting.rotation);
    Span span;
    const auto narrow = [&](const Vec3& axis) {
        // A vector times a matrix gives its dot product with each column, here each box axis.
        // Weighted by the extents, the absolute values add up to half the box's shadow; `reach` is
        // the sum of both halves.
        const float reach = glm::dot(glm::abs(axis * movingAxes), moving.extents) +
                            glm::dot(glm::abs(axis * restingAxes), resting.extents);
        const float gap = glm::dot(resting.center - moving.center, axis);
        const float speed = glm::dot(direction, axis);
        if (speed != 0) {
            // The shadows overlap while |gap - speed * travel| <= reach. With gap 5, reach 2 and
            // speed 1 that is from 3 to 7; with speed -1 the ends come out as -3 and -7, hence the
            // min and max.
            const float one = (gap - reach) / speed;
            const float other = (gap + reach) / speed;
            span = {std::max(span.first, std::min(one, other)), std::min(span.last, std::max(one, other))};
        } else if (std::abs(gap) > reach) {
            // Apart on this axis and not moving along it, so they never meet. Later axes cannot
            // widen the span again.
            span = {infinity, -infinity};
        }
    };
    for (int i = 0; i < 3; ++i) {
        narrow(movingAxes[i]);
        narrow(restingAxes[i]);
        // Parallel edges give the zero axis, which rules nothing out.
        for (int j = 0; j < 3; ++j) narrow(normalized(glm::cross(movingAxes[i], restingAxes[j])));
    }
    return span;
}

/// The gap is a convex function of the travel, so each Newton step lands at or before the first contact.
std::optional<float> sphereTravel(const Shape& sphere, const Shape& resting, const Vec3& direction) {
    constexpr int stepLimit = 64;
    constexpr float contactGap = 1e-5f;
    // In the resting shape's frame its core is aligned with the axes. Rotation keeps lengths, so
    // the travel is the same as in world space.
    const Vec3 heading = glm::conjugate(resting.rotation) * direction;
    Vec3 position = toLocal(resting, sphere.center);
    float travel = 0;
    for (int step = 0; step < stepLimit; ++step) {
        const Vec3 offset = offsetFromCore(resting, position);
        const float distance = glm::length(offset);
        const float gap = distance - sphere.radius - resting.radius;
        if (gap <= contactGap) break;
        // Not a division by zero: a gap above `contactGap` implies a distance above it too.
        const float closingSpeed = -glm::dot(offset, heading) / distance;
        // By convexity, a gap that is not shrinking now never will. The negated form also turns
        // NaN into a miss.
        if (!(closingSpeed > 0)) return std::nullopt;
        // A sphere of radius 1 at x = 5, heading along -x to a box of extents 1 at the origin, has
        // distance 4, gap 3 and closing speed 1. One step of 3 brings it into contact.
        travel += gap / closingSpeed;
        position += heading * (gap / closingSpeed);
    }
    return travel;
}

}  // namespace

Shape Shape::box(const Vec3& center, const Quat& rotation, const Vec3& extents) {
    return {center, rotation, glm::abs(extents), 0};
}

Shape Shape::sphere(const Vec3& center, float radius) { return {center, Quat(), Vec3(), std::abs(radius)}; }

Vec3 Shape::closestPoint(const Vec3& point) const {
    const Vec3 offset = offsetFromCore(*this, toLocal(*this, point));
    const float distance = glm::length(offset);
    // The first case also keeps a zero distance out of the division. For a sphere of radius 1 and
    // a point 4 from its centre, the factor is 0.75, so the point moves 3 inwards to the surface.
    // A box has radius 0 and the whole offset is taken off.
    return distance <= radius ? point : point - rotation * offset * (1 - radius / distance);
}

bool Shape::overlaps(const Shape& other) const {
    if (isSphere(other))
        return glm::length(offsetFromCore(*this, toLocal(*this, other.center))) <= radius + other.radius;
    // Swapped, the call ends in the branch above, so it recurses once at most.
    if (isSphere(*this)) return other.overlaps(*this);
    // Without a direction no axis has any speed: each one either leaves the span unbounded or
    // empties it.
    return overlapSpan(*this, other, Vec3()).contains(0);
}

bool Shape::overlapsCapsule(const Vec3& start, const Vec3& end, float capsuleRadius) const {
    const float reach = radius + capsuleRadius;
    Vec3 low = toLocal(*this, start);
    Vec3 high = toLocal(*this, end);
    const Vec3 along = high - low;
    const Bounds hull = Bounds::fromMinMax(glm::min(low, high), glm::max(low, high));
    // A cheap rejection before the search: the segment's bounds against the core grown by `reach`.
    if (!hull.intersects({Vec3(), extents + reach})) return false;

    // The distance is convex along the capsule's axis: halve towards the side on which it falls.
    for (int step = 0; step < std::numeric_limits<float>::digits; ++step) {
        // The dot product has the sign of the distance's slope along the segment. Negative means
        // that it still falls towards `high`, so `low` moves up. A segment of length 0 has slope 0
        // and collapses at once.
        const Vec3 middle = (low + high) * 0.5f;
        (glm::dot(offsetFromCore(*this, middle), along) < 0 ? low : high) = middle;
    }
    // Both ends are measured, because a minimum at an end of the segment stays exactly in the
    // bound that never moved.
    return std::min(glm::length(offsetFromCore(*this, low)), glm::length(offsetFromCore(*this, high))) <= reach;
}

std::optional<float> Shape::travelUntil(const Shape& other, const Vec3& direction) const {
    if (overlaps(other)) return std::nullopt;
    if (isSphere(*this)) return sphereTravel(*this, other, direction);
    // A box moving towards a sphere covers the same distance as the sphere moving the opposite
    // way.
    if (isSphere(other)) return sphereTravel(other, *this, -direction);
    const Span span = overlapSpan(*this, other, direction);
    // The boxes are apart at travel 0, so a negative start means that they would only have met
    // behind. A span of -7 to -3 gives nothing, one of 3 to 7 gives 3.
    if (span.first < 0 || span.first > span.last) return std::nullopt;
    return span.first;
}

Vec3 Shape::normalAt(const Vec3& point) const {
    if (isSphere(*this)) return normalized(point - center);
    const Vec3 local = toLocal(*this, point);
    // The face with the least depth is the one the point lies on. With extents (1, 2, 3), the
    // point (1, 0.5, -1) has depths (0, 1.5, 2), so the normal is +x. On an edge or corner, x wins
    // over y and y over z.
    const Vec3 depth = extents - glm::abs(local);
    const int face = depth.x <= std::min(depth.y, depth.z) ? 0 : depth.y <= depth.z ? 1 : 2;
    Vec3 normal;
    normal[face] = std::copysign(1.0f, local[face]);
    return rotation * normal;
}

}  // namespace host::physics

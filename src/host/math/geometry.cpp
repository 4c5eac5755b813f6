#include "host/math/geometry.h"

#include <algorithm>

namespace host {
namespace {

bool inOrder(const Vec3& low, const Vec3& high) { return glm::all(glm::lessThanEqual(low, high)); }

Plane planeFrom(const Vec4& equation) {
    const float length = glm::length(Vec3(equation));
    return length > 0 ? Plane{Vec3(equation) / length, equation.w / length} : Plane();
}

bool isBehind(const Bounds& bounds, const Plane& plane) {
    const float reach = glm::dot(glm::abs(plane.normal), bounds.extents);
    // Planes taken from a matrix carry its rounding, which must not cull a flat box that lies on one.
    const float slack = 1e-6f * (1 + glm::dot(glm::abs(plane.normal), glm::abs(bounds.center)));
    return plane.signedDistance(bounds.center) + reach < -slack;
}

}  // namespace

bool Rect::contains(const Vec2& point) const {
    return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
}

bool Bounds::contains(const Vec3& point) const { return inOrder(min(), point) && inOrder(point, max()); }
bool Bounds::intersects(const Bounds& other) const {
    return inOrder(min(), other.max()) && inOrder(other.min(), max());
}
Vec3 Bounds::closestPoint(const Vec3& point) const { return glm::clamp(point, min(), max()); }
void Bounds::encapsulate(const Vec3& point) { encapsulate(Bounds{point, Vec3()}); }

void Bounds::encapsulate(const Bounds& other) {
    *this = fromMinMax(glm::min(min(), other.min()), glm::max(max(), other.max()));
}

Bounds Bounds::transformed(const Mat4& matrix) const {
    Vec3 reach;
    for (int i = 0; i < 3; ++i) reach += glm::abs(Vec3(matrix[i]) * extents[i]);
    return {transformPoint(matrix, center), reach};
}

Frustum Frustum::fromMatrix(const Mat4& worldToClip) {
    Frustum frustum;
    for (int i = 0; i < 3; ++i) {
        frustum.planes[2 * i] = planeFrom(row(worldToClip, 3) + row(worldToClip, i));
        frustum.planes[2 * i + 1] = planeFrom(row(worldToClip, 3) - row(worldToClip, i));
    }
    return frustum;
}

bool Frustum::intersects(const Bounds& bounds) const {
    return std::ranges::none_of(planes, [&](const Plane& plane) { return isBehind(bounds, plane); });
}

}  // namespace host

#include "host/math/rotation.h"

namespace host {
namespace {

/// Zero for a vector without a direction. Unlike `normalized` it takes very short vectors.
Vec3 direction(const Vec3& v) {
    const float length = glm::length(v);
    return length > 1e-15f && std::isfinite(length) ? v / length : Vec3();
}

/// Half a turn about it keeps a level direction upright.
Vec3 perpendicular(const Vec3& unit) {
    const Vec3 upwards = normalized(projectOnPlane(axis::up, unit));
    return upwards == Vec3() ? axis::right : direction(projectOnPlane(upwards, unit));
}

float wrappedDegrees(double radians) {
    const double degrees = glm::degrees(radians);
    // Rounding noise just below zero must not read as almost a full turn.
    return static_cast<float>(degrees < -1e-4 ? degrees + 360 : std::max(0.0, degrees));
}

}  // namespace

Quat fromEuler(const Vec3& degrees) {
    return angleAxis(degrees.y, axis::up) * angleAxis(degrees.x, axis::right) * angleAxis(degrees.z, axis::forward);
}

Vec3 toEuler(const Quat& rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(normalized(rotation))));
    const double cosPitch = std::hypot(m[2].x, m[2].z);
    const float pitch = wrappedDegrees(std::atan2(-m[2].y, cosPitch));
    // Looking straight up or down, yaw and roll turn about the same axis; the yaw gets it all.
    if (cosPitch < 1e-5) return {pitch, wrappedDegrees(std::atan2(-m[0].z, m[0].x)), 0};
    return {pitch, wrappedDegrees(std::atan2(m[2].x, m[2].z)), wrappedDegrees(std::atan2(m[0].y, m[1].y))};
}

Quat angleAxis(float degrees, const Vec3& axis) {
    const Vec3 unit = direction(axis);
    return unit == Vec3() || !std::isfinite(degrees) ? Quat() : glm::angleAxis(degrees * degreesToRadians, unit);
}

Quat fromToRotation(const Vec3& from, const Vec3& to) {
    const Vec3 start = direction(from);
    const Vec3 end = direction(to);
    if (start == Vec3() || end == Vec3()) return {};
    if (same(start, -end)) return {0, perpendicular(start)};
    // Crossing with the sum stays accurate for nearly opposite directions.
    return angleAxis(angle(start, end), glm::cross(start, start + end));
}

Quat lookRotation(const Vec3& forward, const Vec3& up) {
    const Vec3 z = direction(forward);
    const Vec3 x = normalized(glm::cross(direction(up), z));
    if (x == Vec3()) return fromToRotation(axis::forward, z);
    return normalized(glm::quat_cast(glm::mat3(x, glm::cross(z, x), z)));
}

Quat normalized(const Quat& rotation) {
    const float length = glm::length(rotation);
    return length > 1e-15f && std::isfinite(length) ? rotation / length : Quat();
}

Quat slerpClamped(const Quat& from, const Quat& to, float t) { return normalized(glm::slerp(from, to, clamp01(t))); }

Quat nlerpClamped(const Quat& from, const Quat& to, float t) {
    return normalized(host::lerp(from, glm::dot(from, to) < 0 ? -to : to, t));
}

float angle(const Quat& a, const Quat& b) {
    const Quat between = glm::conjugate(normalized(a)) * normalized(b);
    return 2 * std::atan2(glm::length(Vec3(between.x, between.y, between.z)), std::abs(between.w)) * radiansToDegrees;
}

bool same(const Quat& a, const Quat& b) { return glm::dot(a, b) > 1 - 1e-6f; }

bool isFinite(const Quat& rotation) { return isFinite(Vec4(rotation.x, rotation.y, rotation.z, rotation.w)); }

std::string toText(const Quat& rotation, int decimals) {
    return toText(Vec4(rotation.x, rotation.y, rotation.z, rotation.w), decimals);
}

}  // namespace host

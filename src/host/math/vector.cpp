#include "host/math/vector.h"

#include "base/format.h"

namespace host {
namespace {

template <int N>
std::string listComponents(const Vec<N>& v, int decimals) {
    const std::string style = "F" + std::to_string(decimals);
    std::string text;
    for (int i = 0; i < N; ++i) text += (i == 0 ? "(" : ", ") + base::formatValue(v[i], style);
    return text + ")";
}

}  // namespace

float angle(const Vec3& from, const Vec3& to) {
    if (lengthSquared(from) * lengthSquared(to) < 1e-30f) return 0;
    // The arc cosine of the dot product would lose small angles.
    return std::atan2(glm::length(glm::cross(from, to)), glm::dot(from, to)) * radiansToDegrees;
}

Vec3 project(const Vec3& v, const Vec3& onto) {
    const float squared = lengthSquared(onto);
    return squared < std::numeric_limits<float>::min() ? Vec3() : onto * glm::dot(v, onto) / squared;
}

Vec3 projectOnPlane(const Vec3& v, const Vec3& normal) { return v - project(v, normal); }

std::string toText(const Vec2& v, int decimals) { return listComponents(v, decimals); }
std::string toText(const Vec3& v, int decimals) { return listComponents(v, decimals); }
std::string toText(const Vec4& v, int decimals) { return listComponents(v, decimals); }

}  // namespace host

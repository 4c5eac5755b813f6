#pragma once

#include <glm/glm.hpp>
#include <string>

#include "base/type_fwd.h"
#include "host/math/scalar.h"

// Space is left-handed: x right, y up, z forward. Vectors start as zero. `==` is exact; `same` is the engine's test.
// GLM's own `dot`, `cross`, `length` and `distance` apply; use `normalized`, since `glm::normalize` makes NaNs of zero.
namespace host {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Vec2Int = glm::ivec2;
using Vec3Int = glm::ivec3;

namespace axis {
inline constexpr Vec3 right{1, 0, 0};
inline constexpr Vec3 left{-1, 0, 0};
inline constexpr Vec3 up{0, 1, 0};
inline constexpr Vec3 down{0, -1, 0};
inline constexpr Vec3 forward{0, 0, 1};
inline constexpr Vec3 back{0, 0, -1};
}  // namespace axis

template <int N>
using Vec = glm::vec<N, float>;

template <int N>
float lengthSquared(const Vec<N>& v) {
    return glm::dot(v, v);
}

/// Zero for a length of 1e-5 or less.
template <int N>
Vec<N> normalized(const Vec<N>& v) {
    const float length = glm::length(v);
    return length > 1e-5f ? v / length : Vec<N>();
}

/// Closer than 1e-5.
template <int N>
bool same(const Vec<N>& a, const Vec<N>& b) {
    return lengthSquared(a - b) < 9.9999994e-11f;
}

template <int N>
bool isFinite(const Vec<N>& v) {
    return !glm::any(glm::isnan(v)) && !glm::any(glm::isinf(v));
}

/// The unsigned angle in degrees; 0 when either vector is zero.
float angle(const Vec3& from, const Vec3& to);
/// Zero when `onto` is.
Vec3 project(const Vec3& v, const Vec3& onto);
Vec3 projectOnPlane(const Vec3& v, const Vec3& normal);

/// "(1.00, 2.00, 3.00)"
std::string toText(const Vec2& v, int decimals = 2);
std::string toText(const Vec3& v, int decimals = 2);
std::string toText(const Vec4& v, int decimals = 2);

}  // namespace host

namespace base {
void describe(TypeBuilder<host::Vec2>& type);
void describe(TypeBuilder<host::Vec3>& type);
void describe(TypeBuilder<host::Vec4>& type);
void describe(TypeBuilder<host::Vec2Int>& type);
void describe(TypeBuilder<host::Vec3Int>& type);
}  // namespace base

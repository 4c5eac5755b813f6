#pragma once

#include <glm/gtc/quaternion.hpp>

#include "host/math/vector.h"

// Angles are in degrees. Degenerate input gives the identity, never a NaN.
namespace host {

/// Starts as the identity. `a * b` applies b first, `q * v` turns a vector, and `glm::inverse` undoes.
/// GLM's constructor takes w first.
using Quat = glm::quat;

/// Turns about z, then x, then y.
Quat fromEuler(const Vec3& degrees);
/// Each angle in [0, 360).
Vec3 toEuler(const Quat& rotation);
/// Clockwise when looking against the axis: 90 about up takes forward to right.
Quat angleAxis(float degrees, const Vec3& axis);
/// The shortest arc between two directions of any length; opposite ones give a half turn.
Quat fromToRotation(const Vec3& from, const Vec3& to);
/// Takes +z to `forward`, with +y as near to `up` as can be.
Quat lookRotation(const Vec3& forward, const Vec3& up = axis::up);

Quat normalized(const Quat& rotation);
/// Both go the shorter way, with `t` clamped to [0, 1].
Quat slerpClamped(const Quat& from, const Quat& to, float t);
Quat nlerpClamped(const Quat& from, const Quat& to, float t);
float angle(const Quat& a, const Quat& b);
/// The dot product is above 1 - 1e-6.
bool same(const Quat& a, const Quat& b);
bool isFinite(const Quat& rotation);
std::string toText(const Quat& rotation, int decimals = 5);

}  // namespace host

namespace base {
void describe(TypeBuilder<host::Quat>& type);
}

#pragma once

#include <cmath>
#include <numbers>

#include "base/number.h"

namespace host {

inline constexpr float pi = std::numbers::pi_v<float>;
inline constexpr float degreesToRadians = pi / 180;
inline constexpr float radiansToDegrees = 180 / pi;

/// Unlike std::clamp this is defined for `low > high`, which authored limits can be: the lower test comes first.
template <class T>
constexpr T clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float clamp01(float value) { return clamp(value, 0, 1); }

/// For floats, vectors and colours.
template <class T>
constexpr T lerpUnclamped(const T& from, const T& to, float t) {
    return from + (to - from) * t;
}
template <class T>
constexpr T lerp(const T& from, const T& to, float t) {
    return lerpUnclamped(from, to, clamp01(t));
}

/// Where `value` lies between the ends, from 0 to 1; 0 when they are equal.
float inverseLerp(float from, float to, float value);
/// Wraps into [0, length]; 0 for a length of 0.
float repeat(float value, float length);
/// The shortest turn from one angle to the other, in (-180, 180] degrees.
float deltaAngle(float from, float to);

inline int floorToInt(float value) { return base::saturate(std::floor(value)); }
/// Halves round to even.
inline int roundToInt(float value) { return base::saturate(std::nearbyint(value)); }

}  // namespace host

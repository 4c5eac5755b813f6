/*
 * Supplies fixed-point vector arithmetic, with the dot and cross products that matrix and
 * quaternion turns are built from. A second, four-component type only converts from floats and
 * compares.
 */
#pragma once

#include <cstddef>

#include "host/fixed/fixed.h"

namespace host::fixed {

/// A 3-vector of fixed-point numbers, with the number's rounding and wrapping in every operation. Any thread.
struct FixedVector3 {
    Fixed x;
    Fixed y;
    Fixed z;

    friend constexpr bool operator==(const FixedVector3&, const FixedVector3&) = default;

    /// 0, 1 or 2; any other index throws OutOfRangeError.
    constexpr Fixed operator[](std::size_t index) const { return const_cast<FixedVector3&>(*this)[index]; }
    constexpr Fixed& operator[](std::size_t index) {
        if (index == 0) return x;
        if (index == 1) return y;
        if (index == 2) return z;
        // This call does not return, so no path reaches the end without a reference.
        throwBadIndex(index);
    }

    friend constexpr FixedVector3 operator+(const FixedVector3& a, const FixedVector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr FixedVector3 operator-(const FixedVector3& a, const FixedVector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    constexpr FixedVector3 operator-() const { return {-x, -y, -z}; }
    // Products round down, so negating before or after scaling can differ by one raw unit: raw 1
    // times a half gives 0, raw -1 times a half gives -1.
    friend constexpr FixedVector3 operator*(const FixedVector3& v, Fixed s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr FixedVector3 operator*(Fixed s, const FixedVector3& v) { return v * s; }

    static constexpr FixedVector3 zero() { return {}; }
    static constexpr FixedVector3 right() { return {1, 0, 0}; }
    static constexpr FixedVector3 up() { return {0, 1, 0}; }
    static constexpr FixedVector3 forward() { return {0, 0, 1}; }

    std::string toText() const;

private:
    [[noreturn]] static void throwBadIndex(std::size_t index);
};

// Each product is rounded down before the sum, so the result can lie up to three raw units below
// the exact one. The sum wraps from 2^31 on: a vector of three 30000s dotted with itself should
// give 2.7e9 but comes out negative. Use the `WideVector3` overload for far-apart positions.
constexpr Fixed dot(const FixedVector3& a, const FixedVector3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Swapping the arguments flips the direction: `right` cross `up` is `forward`.
constexpr FixedVector3 cross(const FixedVector3& a, const FixedVector3& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

/// Four fixed-point numbers, for rectangles and extents that logic must keep exact.
struct FixedVector4 {
    Fixed x, y, z, w;

    /// Each component rounded as `Fixed::fromFloat` rounds.
    static FixedVector4 fromFloats(float x, float y, float z, float w) {
        return {Fixed::fromFloat(x), Fixed::fromFloat(y), Fixed::fromFloat(z), Fixed::fromFloat(w)};
    }

    friend constexpr bool operator==(const FixedVector4&, const FixedVector4&) = default;
};

}  // namespace host::fixed

namespace host {
using fixed::FixedVector3;
using fixed::FixedVector4;
}  // namespace host

/*
 * Builds fixed-point quaternions from angles in degrees, multiplies them and turns vectors with
 * them. `fromEuler` chains three `angleAxis` results through the product. Nothing here normalizes,
 * so rounding errors build up over long chains of products.
 */
#include "host/fixed/fixed_quaternion.h"

namespace host::fixed {

FixedQuaternion FixedQuaternion::angleAxis(Fixed degrees, const FixedVector3& unitAxis) {
    // Turning a vector applies the quaternion from both sides, so it holds half the angle: 90
    // degrees about y gives y and w near 0.7071.
    const Fixed halfAngle = toRadians(degrees) * half;
    const Fixed s = sin(halfAngle);
    return {unitAxis.x * s, unitAxis.y * s, unitAxis.z * s, cos(halfAngle)};
}

FixedQuaternion FixedQuaternion::fromEuler(Fixed xDegrees, Fixed yDegrees, Fixed zDegrees) {
    return angleAxis(yDegrees, FixedVector3::up()) * angleAxis(xDegrees, FixedVector3::right()) *
           angleAxis(zDegrees, FixedVector3::forward());
}

FixedQuaternion operator*(const FixedQuaternion& a, const FixedQuaternion& b) {
    return {
        a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
        a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
        a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
        a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z,
    };
}

FixedVector3 operator*(const FixedQuaternion& q, const FixedVector3& v) {
    // v + 2w (u x v) + 2 u x (u x v), for the vector part u; two products fewer than the full sandwich.
    const FixedVector3 u{q.x, q.y, q.z};
    const FixedVector3 t = cross(u, v) * Fixed(2);
    return v + t * q.w + cross(u, t);
}

std::string FixedQuaternion::toText() const {
    return "(" + x.toText() + ", " + y.toText() + ", " + z.toText() + ", " + w.toText() + ")";
}

}  // namespace host::fixed

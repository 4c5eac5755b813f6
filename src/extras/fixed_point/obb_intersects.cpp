#include "extras/fixed_point/obb_intersects.h"

#include <array>
#include <cstdint>

#include "host/fixed/wide_fixed.h"

namespace ovix::extras {
namespace {

using host::Fixed;
using host::FixedVector3;
using host::WideFixed;
using host::WideVector3;

/// The axes of both boxes and their pairwise cosines, bare and widened by the tolerance.
template <class Number>
struct Scratch {
    using Matrix = std::array<std::array<Number, 3>, 3>;
    std::array<FixedVector3, 3> VA;
    std::array<FixedVector3, 3> VB;
    Matrix R;
    Matrix FR;
};

template <class Number>
Scratch<Number>& scratch() {
    static Scratch<Number> instance;
    return instance;
}

void axesOf(const host::FixedQuaternion& rotation, std::array<FixedVector3, 3>& axes) {
    axes[0] = rotation * FixedVector3::right();
    axes[1] = rotation * FixedVector3::up();
    axes[2] = rotation * FixedVector3::forward();
}

/// Below 2^27 in magnitude. For boxes whose centres and half sizes all are, no step of the test can leave the range
/// of plain fixed point: offsets stay below 2^29 in the boxes' frames, and every side of a comparison below 2^31.
bool small(Fixed value) {
    constexpr std::uint64_t bound = std::uint64_t{1} << (27 + Fixed::fractionBits);
    return static_cast<std::uint64_t>(value.raw()) + bound < 2 * bound;
}

bool small(const ObbIntersects::ObbBox& box) {
    return small(box.center.x) && small(box.center.y) && small(box.center.z) && small(box.extents.x) &&
           small(box.extents.y) && small(box.extents.z);
}

/// The test in plain fixed point (`Fixed`) or in the wide numbers that hold whatever plain ones would wrap; each
/// rounds to the same bits wherever the plain one does not wrap.
template <class Number, class Vector>
bool intersect(const ObbIntersects::ObbBox& a, const ObbIntersects::ObbBox& b) {
    using host::fixed::abs;
    auto& [VA, VB, R, FR] = scratch<Number>();

    const Vector T = Vector(b.center) - Vector(a.center);
    axesOf(a.rotation, VA);
    axesOf(b.rotation, VB);
    const Vector t{dot(T, Vector(VA[0])), dot(T, Vector(VA[1])), dot(T, Vector(VA[2]))};
    // The tolerance keeps the test sound when an edge of one box is nearly parallel to an edge of the other.
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            R[i][j] = dot(Vector(VA[i]), Vector(VB[j]));
            FR[i][j] = host::fixed::millionth + abs(R[i][j]);
        }

    const FixedVector3& ea = a.extents;
    const FixedVector3& eb = b.extents;
    // The sums keep their order, so that every peer rounds the same way.
    for (std::size_t i = 0; i < 3; ++i)
        if (abs(t[i]) > ea[i] + (eb[0] * FR[i][0] + eb[1] * FR[i][1] + eb[2] * FR[i][2])) return false;
    for (std::size_t j = 0; j < 3; ++j)
        if (abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]) >
            (ea[0] * FR[0][j] + ea[1] * FR[1][j] + ea[2] * FR[2][j]) + eb[j])
            return false;

    if (abs(t[2] * R[1][0] - t[1] * R[2][0]) >
        ea[1] * FR[2][0] + ea[2] * FR[1][0] + eb[1] * FR[0][2] + eb[2] * FR[0][1])
        return false;
    if (abs(t[2] * R[1][1] - t[1] * R[2][1]) >
        ea[1] * FR[2][1] + ea[2] * FR[1][1] + eb[0] * FR[0][2] + eb[2] * FR[0][0])
        return false;
    if (abs(t[2] * R[1][2] - t[1] * R[2][2]) >
        ea[1] * FR[2][2] + ea[2] * FR[1][2] + eb[0] * FR[0][1] + eb[1] * FR[0][0])
        return false;

    if (abs(t[0] * R[2][0] - t[2] * R[0][0]) >
        ea[0] * FR[2][0] + ea[2] * FR[0][0] + eb[1] * FR[1][2] + eb[2] * FR[1][1])
        return false;
    if (abs(t[0] * R[2][1] - t[2] * R[0][1]) >
        ea[0] * FR[2][1] + ea[2] * FR[0][1] + eb[0] * FR[1][2] + eb[2] * FR[1][0])
        return false;
    if (abs(t[0] * R[2][2] - t[2] * R[0][2]) >
        ea[0] * FR[2][2] + ea[2] * FR[0][2] + eb[0] * FR[1][1] + eb[1] * FR[1][0])
        return false;

    if (abs(t[1] * R[0][0] - t[0] * R[1][0]) >
        ea[0] * FR[1][0] + ea[1] * FR[0][0] + eb[1] * FR[2][2] + eb[2] * FR[2][1])
        return false;
    if (abs(t[1] * R[0][1] - t[0] * R[1][1]) >
        ea[0] * FR[1][1] + ea[1] * FR[0][1] + eb[0] * FR[2][2] + eb[2] * FR[2][0])
        return false;
    if (abs(t[1] * R[0][2] - t[0] * R[1][2]) >
        ea[0] * FR[1][2] + ea[1] * FR[0][2] + eb[0] * FR[2][1] + eb[1] * FR[2][0])
        return false;
    return true;
}

}  // namespace

bool ObbIntersects::IntersectBoxBox(const ObbBox& box0, const ObbBox& box1) {
    // Boxes anywhere in the range lie up to 2^32 apart and their half sizes add up as far, which only the wide
    // numbers hold; the plain ones are faster and serve wherever they cannot wrap.
    if (small(box0) && small(box1)) return intersect<Fixed, FixedVector3>(box0, box1);
    return intersect<WideFixed, WideVector3>(box0, box1);
}

}  // namespace ovix::extras

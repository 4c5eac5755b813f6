#include "extras/fixed_point/obb_intersects.h"

#include <array>

#include "host/fixed/wide_fixed.h"

namespace ovix::extras {
namespace {

using host::FixedVector3;
using host::WideFixed;
using host::WideVector3;
using Matrix = std::array<std::array<WideFixed, 3>, 3>;

/// The axes of both boxes and their pairwise cosines, bare and widened by the tolerance.
struct Scratch {
    std::array<FixedVector3, 3> VA;
    std::array<FixedVector3, 3> VB;
    Matrix R;
    Matrix FR;
};

Scratch& scratch() {
    static Scratch instance;
    return instance;
}

void axesOf(const host::FixedQuaternion& rotation, std::array<FixedVector3, 3>& axes) {
    axes[0] = rotation * FixedVector3::right();
    axes[1] = rotation * FixedVector3::up();
    axes[2] = rotation * FixedVector3::forward();
}

}  // namespace

bool ObbIntersects::IntersectBoxBox(const ObbBox& box0, const ObbBox& box1) {
    using host::fixed::abs;
    const ObbBox& a = box0;
    const ObbBox& b = box1;
    auto& [VA, VB, R, FR] = scratch();

    // Wide, because boxes anywhere in the range lie up to 2^32 apart and their sums of half sizes reach as far;
    // wherever plain fixed point would not wrap, every step rounds to the same bits as it would.
    const WideVector3 T = WideVector3(b.center) - a.center;
    axesOf(a.rotation, VA);
    axesOf(b.rotation, VB);
    const WideVector3 t{dot(T, VA[0]), dot(T, VA[1]), dot(T, VA[2])};
    // The tolerance keeps the test sound when an edge of one box is nearly parallel to an edge of the other.
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t j = 0; j < 3; ++j) {
            R[i][j] = dot(WideVector3(VA[i]), VB[j]);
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

}  // namespace ovix::extras

/*
 * Builds a rotation matrix by multiplying one matrix for each axis.
 */
#include "host/fixed/fixed_matrix.h"

namespace host::fixed {

FixedMatrix3 FixedMatrix3::fromYawPitchRoll(Fixed yaw, Fixed pitch, Fixed roll) {
    const Fixed cy = cos(yaw), sy = sin(yaw), cp = cos(pitch), sp = sin(pitch), cr = cos(roll), sr = sin(roll);
    // Each braced vector is a column, the image of a unit axis, so these look transposed beside
    // matrices written by rows.
    const FixedMatrix3 aboutY{{FixedVector3{cy, 0, -sy}, FixedVector3{0, 1, 0}, FixedVector3{sy, 0, cy}}};
    const FixedMatrix3 aboutX{{FixedVector3{1, 0, 0}, FixedVector3{0, cp, sp}, FixedVector3{0, -sp, cp}}};
    const FixedMatrix3 aboutZ{{FixedVector3{cr, sr, 0}, FixedVector3{-sr, cr, 0}, FixedVector3{0, 0, 1}}};
    return aboutY * (aboutX * aboutZ);
}

}  // namespace host::fixed

#pragma once

#include "host/math/matrix.h"

namespace host::gfx {

/// The point of view space that lies `distance` in front of the eye and is seen at `clip`, for any kind of projection.
inline Vec3 unprojectAtDistance(const Mat4& clipToView, const Vec2& clip, float distance) {
    const Vec3 from = projectPoint(clipToView, Vec3(clip, -1));
    const Vec3 along = projectPoint(clipToView, Vec3(clip, 0)) - from;
    return along.z == 0 ? from : from + along * ((-distance - from.z) / along.z);
}

}  // namespace host::gfx

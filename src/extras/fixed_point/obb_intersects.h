#pragma once

#include <memory>

#include "host/fixed/fixed_quaternion.h"

namespace ovix::extras {

/// The overlap test of two oriented boxes by separating axes, in fixed point so that lock-step peers agree bit for
/// bit. It works in scratch that lives for the process, so it allocates nothing and is not re-entrant: game logic
/// calls it from one thread.
class ObbIntersects {
public:
    /// An oriented box, shared by whoever places it.
    struct ObbBox {
        host::FixedVector3 center;
        host::FixedQuaternion rotation;
        host::FixedVector3 extents;  ///< Half sizes along the box's own axes.
    };

    /// True when the boxes overlap; touching counts. Right for any boxes whose centres and half sizes the format
    /// holds, however far apart they lie.
    static bool IntersectBoxBox(const ObbBox& box0, const ObbBox& box1);
};

}  // namespace ovix::extras

#pragma once

#include <utility>

#include "host/gfx/render_target.h"

namespace ovix::render {

/// Gives a target back to the temporary pool and empties the reference; an empty or destroyed one is only forgotten.
/// Main thread.
inline void releaseTarget(host::Ref<host::gfx::RenderTarget>& target) {
    host::gfx::targetPool().release(std::exchange(target, nullptr));
}

}  // namespace ovix::render

#pragma once

#include "host/gfx/pipeline.h"

namespace host::gfx {

/// Hands the cameras to the current pipeline, making that when it is missing, and runs what it queued.
void renderCameras(std::span<const Ref<Camera>> cameras);

}  // namespace host::gfx

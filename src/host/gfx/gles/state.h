#pragma once

#include "host/gfx/device.h"

namespace host::gfx::gles {

void applyState(const RenderState& state, bool flipsWinding);
/// Clears the whole of the bound framebuffer, whatever the last pass had masked.
void clearFramebuffer(bool depth, bool color, const Color& value);

}  // namespace host::gfx::gles

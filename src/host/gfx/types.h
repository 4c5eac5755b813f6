#pragma once

#include "base/type_fwd.h"

namespace host::gfx {

/// Also registers the formats of shaders, materials, images and meshes.
void registerGfxTypes(base::Module& module);

}  // namespace host::gfx

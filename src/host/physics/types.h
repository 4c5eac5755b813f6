/*
 * Declares the single function that registers the physics types.
 */
#pragma once

#include "base/type_fwd.h"

namespace host::physics {

void registerPhysicsTypes(base::Module& module);

}  // namespace host::physics

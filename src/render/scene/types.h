/*
 * Declares the one entry point that registers the scene types.
 */
#pragma once

#include "base/type_fwd.h"

namespace ovix::render {

void registerSceneTypes(base::Module& module);

}  // namespace ovix::render

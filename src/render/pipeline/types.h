/*
 * Declares the single entry point that registers the pipeline's types.
 */
#pragma once

#include "base/type_fwd.h"

namespace ovix::render {

void registerPipelineTypes(base::Module& module);

}  // namespace ovix::render

/*
 * Declares the one function that adds the effects types to a module.
 */
#pragma once

#include "base/type_fwd.h"

namespace ovix::render {

void registerEffectsTypes(base::Module& module);

}  // namespace ovix::render

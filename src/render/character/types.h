/*
 * Declares the single call that adds the character types to a module.
 */
#pragma once

#include "base/type_fwd.h"

namespace ovix::render {

void registerCharacterTypes(base::Module& module);

}  // namespace ovix::render

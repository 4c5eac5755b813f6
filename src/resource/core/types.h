/*
 * Declares the function that adds the core types to a module.
 */
#pragma once

#include "base/type_fwd.h"

namespace ovix::resource {

void registerCoreTypes(base::Module& module);

}  // namespace ovix::resource

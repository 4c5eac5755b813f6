/*
 * Declares the step that adds the tools folder's types to a module.
 */
#pragma once

#include "base/type_fwd.h"

namespace ovix::resource {

void registerToolsTypes(base::Module& module);

}  // namespace ovix::resource

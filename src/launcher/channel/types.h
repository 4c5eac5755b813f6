/*
 * Declares the one call that adds the channel types to a module.
 */
#pragma once

#include "base/type_fwd.h"

namespace ovix::launcher {

void registerChannelTypes(base::Module& module);

}  // namespace ovix::launcher

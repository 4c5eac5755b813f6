/*
 * Declares the registration of the launcher screens' asset types.
 */
#pragma once

#include "base/type_fwd.h"

namespace ovix::launcher {

void registerScreensTypes(base::Module& module);

}  // namespace ovix::launcher

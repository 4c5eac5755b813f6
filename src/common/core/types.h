#pragma once

#include "base/type_fwd.h"

namespace ovix::common {

void registerCoreTypes(base::Module& module);

}  // namespace ovix::common

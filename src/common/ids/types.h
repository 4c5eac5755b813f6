#pragma once

#include "base/type_fwd.h"

namespace ovix::common {

void registerIdsTypes(base::Module& module);

}  // namespace ovix::common

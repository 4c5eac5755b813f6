#pragma once

#include "base/type_fwd.h"

namespace ovix::common {

void registerPoolTypes(base::Module& module);

}  // namespace ovix::common

#pragma once

#include "base/type_fwd.h"

namespace host {

void registerMathTypes(base::Module& module);

}  // namespace host

/*
 * Declares the function that adds the parameter types to a module.
 */
#pragma once

#include "base/type_fwd.h"

namespace Pb::Graph {

void registerParameterTypes(base::Module& module);

}  // namespace Pb::Graph

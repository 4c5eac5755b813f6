/*
 * Declares the one call that registers the node types.
 */
#pragma once

#include "base/type_fwd.h"

namespace Pb::Graph {

void registerNodeTypes(base::Module& module);

}  // namespace Pb::Graph

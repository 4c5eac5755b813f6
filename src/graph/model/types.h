/*
 * Declares the one call that registers the graph model's types.
 */
#pragma once

#include "base/type_fwd.h"

namespace Pb::Graph {

void registerModelTypes(base::Module& module);

}  // namespace Pb::Graph

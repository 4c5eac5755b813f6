/*
 * Hands the graph's model, node and parameter types, in that order, to the module "graph", after
 * the call that registers the resource types.
 */
#include "graph/types.h"

#include "base/module.h"
#include "graph/model/types.h"
#include "graph/nodes/types.h"
#include "graph/params/types.h"
#include "resource/types.h"

namespace ovix::graph {

void registerTypes() {
    resource::registerTypes();
    base::Module::once("graph", [](base::Module& module) {
        Pb::Graph::registerModelTypes(module);
        Pb::Graph::registerNodeTypes(module);
        Pb::Graph::registerParameterTypes(module);
    });
}

}  // namespace ovix::graph

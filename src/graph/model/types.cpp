/*
 * Adds the node, edge and group classes of the graph model to a module.
 */
#include "graph/model/types.h"

#include "graph/model/base_graph.h"

namespace Pb::Graph {

void registerModelTypes(base::Module& module) {
    module.add<BaseGraph, BaseNode, SerializableEdge, Group, BaseStackNode, StickyNote, PinnedElement>();
}

}  // namespace Pb::Graph

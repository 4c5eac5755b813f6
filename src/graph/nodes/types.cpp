/*
 * Registers the logic, flow and comparison nodes with a module, along with the data record, link
 * type and enumeration they use.
 */
#include "graph/nodes/types.h"

#include "graph/nodes/comparison.h"
#include "graph/nodes/flow_nodes.h"

namespace Pb::Graph {

void registerNodeTypes(base::Module& module) {
    module.add<BaseNodeData, BaseLogicNode, ConditionalLink, IConditionalNode, StartNode, ConditionalNode,
               LinearConditionalNode, WaitableNode, ForLoopNode, ComparisonFunction, Comparison>();
}

}  // namespace Pb::Graph

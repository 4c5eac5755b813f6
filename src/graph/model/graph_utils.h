#pragma once

#include <functional>

#include "graph/model/fwd.h"

// Walks over a whole graph. None of them recurses, so a chain may be of any length.
namespace Pb::Graph::GraphUtils {

enum class State { White = 0, Grey = 1, Black = 2 };

struct TarversalNode {
    NodePtr node;
    std::vector<TarversalNode*> inputs;
    std::vector<TarversalNode*> outputs;
    State state = State::White;
};

/// A graph's shape, with room for the marks of one walk.
struct TraversalGraph {
    std::vector<std::unique_ptr<TarversalNode>> nodes;
    std::vector<TarversalNode*> outputs;
};

TraversalGraph ConvertGraphToTraversalGraph(const BaseGraph& graph);
/// Reports each node that closes a loop, possibly more than once.
void FindCyclesInGraph(const BaseGraph& graph, const std::function<void(const NodePtr&)>& cyclicNode);
/// The nodes that lead to one of the `graphOutputs`, each after those it depends on. A node that reads a parameter
/// depends on all that write it.
NodeList DepthFirstSort(const BaseGraph& graph);

// The same walks over a shape made before, so that several walks convert the graph once. Each clears the marks first.
void FindCyclesInGraph(TraversalGraph& shape, const std::function<void(const NodePtr&)>& cyclicNode);
NodeList DepthFirstSort(TraversalGraph& shape);

}  // namespace Pb::Graph::GraphUtils

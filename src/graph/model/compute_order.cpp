/*
 * Gives the nodes of a graph their `computeOrder` and collects those without output nodes in
 * `graphOutputs`. The depth-first way marks loops first and then numbers the remaining nodes in
 * sorted order, while the breadth-first way derives each order recursively from the inputs. Both
 * start from orders reset to zero.
 */
#include <unordered_set>

#include "base/number.h"
#include "graph/model/base_graph.h"
#include "graph/model/graph_utils.h"
#include "host/app/log.h"

namespace Pb::Graph {
namespace {

constexpr int invalid = BaseGraph::invalidComputeOrder;

// Spreads the mark forwards from each node reported on a cycle: with A and B feeding each other
// and B feeding C, all three are marked. The visited set ends the walk inside the loop.
void markLoopsAndWhatFollows(GraphUtils::TraversalGraph& shape) {
    NodeList pending;
    GraphUtils::FindCyclesInGraph(shape, [&](const NodePtr& node) { pending.push_back(node); });
    std::unordered_set<NodePtr> visited;
    while (!pending.empty()) {
        const NodePtr node = std::move(pending.back());
        pending.pop_back();
        if (!node || !visited.insert(node).second) continue;
        node->computeOrder = BaseGraph::loopComputeOrder;
        for (const NodePtr& next : node->GetOutputNodes()) pending.push_back(next);
    }
}

void numberDepthFirst(const BaseGraph& graph) {
    // Marking loops changes orders only, so both walks go over one shape.
    GraphUtils::TraversalGraph shape = GraphUtils::ConvertGraphToTraversalGraph(graph);
    markLoopsAndWhatFollows(shape);
    int next = 0;
    for (const NodePtr& node : GraphUtils::DepthFirstSort(shape))
        if (node->computeOrder != BaseGraph::loopComputeOrder)
            node->computeOrder = node->canProcess() ? next++ : invalid;
}

/// Gives each node one more than the sum of its inputs' orders.
class BreadthFirstOrder {
public:
    int UpdateComputeOrderBreadthFirst(int depth, BaseNode& node) {
        if (depth > BaseGraph::maxComputeOrderDepth) {
            host::logError("Recursion error while updating compute order");
            return invalid;
        }
        // Must precede the tracker test, since finished nodes are in the tracker too. A node in
        // the tracker but not here is still being worked out, which means a loop.
        if (_computeOrderDictionary.contains(&node)) return node.computeOrder;
        if (!_infiniteLoopTracker.insert(&node).second) return invalid;
        node.computeOrder = node.canProcess() ? orderAfterInputs(depth, node) : invalid;
        return _computeOrderDictionary[&node] = node.computeOrder;
    }

private:
    int orderAfterInputs(int depth, const BaseNode& node) {
        // A node without inputs gets 1, one fed by two such nodes gets 3, and one with two edges
        // from that node gets 7.
        std::int64_t sum = 0;
        for (const NodePtr& input : node.GetInputNodes()) {
            const int order = UpdateComputeOrderBreadthFirst(depth + 1, base::deref(input, "node"));
            if (order == invalid) return invalid;
            sum += order;
        }
        // Sums can double at every level, and a negative order would mean something else.
        return base::saturate(sum + 1);
    }

    std::unordered_map<const BaseNode*, int> _computeOrderDictionary;
    std::unordered_set<const BaseNode*> _infiniteLoopTracker;
};

}  // namespace

void BaseGraph::UpdateComputeOrder(ComputeOrderType type) {
    if (nodes.empty()) return;
    graphOutputs->clear();
    forEachNode([this](BaseNode& node) {
        if (node.GetOutputNodes().empty()) graphOutputs->insert(base::shared(node));
        // Clears old loop marks, which `numberDepthFirst` would otherwise take for current ones
        // and leave unnumbered.
        node.computeOrder = 0;
    });
    if (type != ComputeOrderType::BreadthFirst) return numberDepthFirst(*this);
    BreadthFirstOrder order;
    forEachNode([&](BaseNode& node) { order.UpdateComputeOrderBreadthFirst(0, node); });
}

}  // namespace Pb::Graph

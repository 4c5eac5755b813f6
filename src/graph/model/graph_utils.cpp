/*
 * Copies a graph's shape into twins joined by raw pointers and walks them with an explicit stack.
 * The cycle search and the sort share one walk, and differ in where they start, what counts as a
 * dependency and which event they listen to. The marks live in the twins, so a shape serves one
 * walk at a time and is cleared before each.
 */
#include "graph/model/graph_utils.h"

#include "graph/model/address_places.h"
#include "graph/model/base_graph.h"
#include "graph/params/parameter_node.h"

namespace Pb::Graph::GraphUtils {
namespace {

using Links = std::vector<TarversalNode*>;

/// Depth first from `start` through the white nodes. `onLoop` hears of a node that depends on one on its own path.
template <class Dependencies, class OnLoop, class OnFinished>
void visit(TarversalNode& start, Dependencies dependenciesOf, OnLoop onLoop, OnFinished onFinished) {
    struct Step {
        TarversalNode* node;
        // A view of the links still to follow, so the dependency function must return a list that
        // outlives the step, not a temporary.
        std::span<TarversalNode* const> rest;
    };
    std::vector<Step> path;
    const auto descend = [&](TarversalNode& node) {
        if (node.state != State::White) return;
        node.state = State::Grey;
        path.push_back({&node, dependenciesOf(node)});
    };
    for (descend(start); !path.empty();) {
        Step& step = path.back();
        if (step.rest.empty()) {
            step.node->state = State::Black;
            onFinished(step.node->node);
            path.pop_back();
            continue;
        }
        TarversalNode& next = *step.rest.front();
        // Advanced before descending, because a push onto the path can move its steps and leave
        // this reference dangling.
        step.rest = step.rest.subspan(1);
        // Grey means still on the path. If A and B depend on each other and the walk starts at A,
        // it reaches B, finds A grey and reports B.
        if (next.state == State::Grey) onLoop(step.node->node);
        descend(next);
    }
}

const ParameterNode* asParameterNode(const TarversalNode& node, ParameterAccessor accessor) {
    const auto* parameterNode = dynamic_cast<const ParameterNode*>(node.node.get());
    return parameterNode && parameterNode->accessor == accessor ? parameterNode : nullptr;
}

constexpr auto ignore = [](const NodePtr&) {};

void clearMarks(TraversalGraph& shape) {
    for (const auto& node : shape.nodes) node->state = State::White;
}

}  // namespace

TraversalGraph ConvertGraphToTraversalGraph(const BaseGraph& graph) {
    TraversalGraph copy;
    AddressPlaces twins(graph.nodes.size());
    copy.nodes.reserve(graph.nodes.size());
    for (const NodePtr& node : graph.nodes) {
        if (!node) continue;
        twins.add(node.get(), copy.nodes.size());
        TarversalNode* twin = copy.nodes.emplace_back(new TarversalNode{node}).get();
        if (graph.graphOutputs->contains(node)) copy.outputs.push_back(twin);
    }
    const auto twinsOf = [&](const NodeSequence& neighbours) {
        Links links;
        for (const NodePtr& neighbour : neighbours)
            if (const auto place = twins.find(neighbour.get())) links.push_back(copy.nodes[*place].get());
        return links;
    };
    // Links need a second pass, since a neighbour's twin may come later in the list. Neighbours
    // that are not among the graph's nodes are dropped.
    for (const auto& twin : copy.nodes) {
        twin->inputs = twinsOf(twin->node->GetInputNodes());
        twin->outputs = twinsOf(twin->node->GetOutputNodes());
    }
    return copy;
}

void FindCyclesInGraph(const BaseGraph& graph, const std::function<void(const NodePtr&)>& cyclicNode) {
    TraversalGraph shape = ConvertGraphToTraversalGraph(graph);
    FindCyclesInGraph(shape, cyclicNode);
}

void FindCyclesInGraph(TraversalGraph& copy, const std::function<void(const NodePtr&)>& cyclicNode) {
    clearMarks(copy);
    // The explicit reference return matters: a copied list would die while the walk still views
    // it.
    const auto inputs = [](const TarversalNode& node) -> const Links& { return node.inputs; };
    // Heard only once the search is over, so the callback may change the nodes freely.
    NodeList loopNodes;
    const auto onLoop = [&](const NodePtr& node) { loopNodes.push_back(node); };
    // Starting from every node also finds loops that lead to no output; a node that is already
    // black ends its visit at once.
    for (const auto& node : copy.nodes) visit(*node, inputs, onLoop, ignore);
    for (const NodePtr& node : loopNodes) cyclicNode(node);
}

NodeList DepthFirstSort(const BaseGraph& graph) {
    TraversalGraph shape = ConvertGraphToTraversalGraph(graph);
    return DepthFirstSort(shape);
}

NodeList DepthFirstSort(TraversalGraph& copy) {
    clearMarks(copy);
    base::TextMap<Links> writers;
    for (const auto& node : copy.nodes) {
        if (const ParameterNode* writer = asParameterNode(*node, ParameterAccessor::Set))
            writers[writer->parameterGUID].push_back(node.get());
    }
    const auto dependencies = [&](const TarversalNode& node) -> const Links& {
        const ParameterNode* reader = asParameterNode(node, ParameterAccessor::Get);
        // A reader depends on the parameter's writers in place of its own inputs. If output O
        // takes its input from reader G, and S sets that parameter, the walk goes O, G, S and the
        // list becomes S, G, O.
        return reader ? writers[reader->parameterGUID] : node.inputs;
    };
    NodeList sorted;
    const auto append = [&](const NodePtr& node) { sorted.push_back(node); };
    // Without outputs the list is empty. In a loop the closing link is not followed, so one node
    // comes before a node it depends on.
    for (TarversalNode* output : copy.outputs) visit(*output, dependencies, ignore, append);
    return sorted;
}

}  // namespace Pb::Graph::GraphUtils

/*
 * Implements the nodes that control passes along: which successors they name, which ports they
 * have and how a loop counts. Successors come as sequences over the output ports, some with a
 * filter that maps an edge to a node. A loop is driven from outside: rewind sets the index and
 * returns the number of iterations, and each Process then moves the index on by one.
 */
#include "graph/nodes/flow_nodes.h"

#include "graph/model/serializable_edge.h"

namespace Pb::Graph {
namespace {

std::optional<NodePtr> conditionalOrNothing(const SerializableEdge& edge) {
    if (dynamic_cast<const ConditionalNode*>(edge.inputNode.get())) return edge.inputNode;
    return std::nullopt;
}

// Wraps the missing node as a present null, so that the edge keeps its place in the sequence
// instead of being left out.
std::optional<NodePtr> conditionalOrNull(const SerializableEdge& edge) {
    return conditionalOrNothing(edge).value_or(nullptr);
}

/// The bounds of a loop come from a file, so its index may pass either end of the range.
std::int32_t wrapped(std::int64_t value) { return static_cast<std::int32_t>(value); }

}  // namespace

NodeSequence StartNode::GetExecutedNodes() { return {outputPorts, conditionalOrNothing}; }

void StartNode::describe(base::TypeBuilder<StartNode>& type) {
    type.extends<BaseNode>().implements<IConditionalNode>();
    type.field("executes", &StartNode::executes).mark(OutputAttribute{"Executes"});
}

FieldList ConditionalNode::GetNodeFields() const {
    FieldList fields = BaseNode::GetNodeFields();
    const auto found = std::ranges::find(fields, "executed", &base::Field::name);
    // Moves "executed" to the front and keeps the order of the rest: a, b, executed becomes
    // executed, a, b.
    if (found != fields.end()) std::rotate(fields.begin(), found, found + 1);
    return fields;
}

void ConditionalNode::describe(base::TypeBuilder<ConditionalNode>& type) {
    type.extends<BaseLogicNode>().implements<IConditionalNode>();
    type.field("executed", &ConditionalNode::executed).mark(InputAttribute{"Executed", true});
}

void LinearConditionalNode::describe(base::TypeBuilder<LinearConditionalNode>& type) {
    type.extends<ConditionalNode>().abstract();
    type.field("executes", &LinearConditionalNode::executes).mark(OutputAttribute{"Executes"});
}

void WaitableNode::ProcessFinished() {
    const auto keepAlive = weak_from_this().lock();  // The flow that follows may drop the graph.
    onProcessFinished(*this);
}

void WaitableNode::describe(base::TypeBuilder<WaitableNode>& type) {
    type.extends<LinearConditionalNode>().abstract();
    type.field("executeAfter", &WaitableNode::executeAfter).mark(OutputAttribute{"Execute After"});
}

NodeSequence ForLoopNode::GetExecutedNodesLoopBody() const { return {outputPorts, "loopBody", conditionalOrNull}; }

NodeSequence ForLoopNode::GetExecutedNodesLoopCompleted() const {
    return {outputPorts, "loopCompleted", conditionalOrNull};
}

NodeSequence ForLoopNode::GetExecutedNodes() {
    // A loop has two sets of successors, and a single sequence could not tell the body from the
    // completed flow.
    throw base::InvalidOperationError("Do not use GetExecutedNoes in for loop to get it's dependencies");
}

void ForLoopNode::TryGetOutputValue(NodePort& outputPort, NodePort& inputPort, ValueSink value) {
    if (outputPort.fieldName == "index")
        value.offer(index);
    else
        ConditionalNode::TryGetOutputValue(outputPort, inputPort, value);
}

std::int64_t ForLoopNode::rewind() {
    // Computed in 64 bits because `start` may be the smallest 32-bit number. The index then wraps
    // to the largest one, and the first Process wraps it back to `start`.
    index = wrapped(std::int64_t{start} - 1);
    // From 0 to 10 there are 10 iterations, and none when `end` is at or below `start`. The widest
    // range gives 4294967295, which 32 signed bits could not hold.
    return std::max<std::int64_t>(std::int64_t{end} - start, 0);
}

// With `start` at 3, rewind leaves 2 and the first call makes it 3.
void ForLoopNode::Process() { index = wrapped(std::int64_t{index} + 1); }

void ForLoopNode::describe(base::TypeBuilder<ForLoopNode>& type) {
    type.extends<ConditionalNode>();
    type.field("loopBody", &ForLoopNode::loopBody).mark(OutputAttribute{"Loop Body"});
    type.field("loopCompleted", &ForLoopNode::loopCompleted).mark(OutputAttribute{"Loop Completed"});
    OVIX_FIELDS(type, ForLoopNode, start, end);
    type.field("index", &ForLoopNode::index).mark(OutputAttribute{});
}

}  // namespace Pb::Graph

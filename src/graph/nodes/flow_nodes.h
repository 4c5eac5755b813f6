#pragma once

#include "graph/nodes/base_logic_node.h"

// The nodes that a ConditionalProcessor passes control along. All others are data nodes.
namespace Pb::Graph {

/// The type of flow ports. Only their edges matter.
struct ConditionalLink {
    static void describe(base::TypeBuilder<ConditionalLink>&) {}
};

/// Makes a node a flow node.
class IConditionalNode {
public:
    virtual ~IConditionalNode() = default;

    /// The successors, of which the last runs first.
    virtual NodeSequence GetExecutedNodes() = 0;
    virtual FieldList GetNodeFields() const = 0;
};

/// Where a flow begins.
class StartNode : public BaseNode, public IConditionalNode {
public:
    std::string name() const override { return "Start"; }
    /// Only those that are ConditionalNodes.
    NodeSequence GetExecutedNodes() final;
    FieldList GetNodeFields() const override { return BaseNode::GetNodeFields(); }

    static void describe(base::TypeBuilder<StartNode>& type);

    ConditionalLink executes;
};

/// A flow node that control can reach.
class ConditionalNode : public BaseLogicNode, public IConditionalNode {
public:
    /// With "executed" first.
    FieldList GetNodeFields() const override;

    static void describe(base::TypeBuilder<ConditionalNode>& type);

    ConditionalLink executed;
};

/// A flow node that goes on along one output. The usual base of the game's actions.
class LinearConditionalNode : public ConditionalNode {
public:
    NodeSequence GetExecutedNodes() override { return {outputPorts, "executes"}; }

    static void describe(base::TypeBuilder<LinearConditionalNode>& type);

    ConditionalLink executes;
};

/// A flow node with a second output, which runs when the node reports that it has finished.
class WaitableNode : public LinearConditionalNode {
public:
    virtual NodeSequence GetExecuteAfterNodes() { return {outputPorts, "executeAfter"}; }

    static void describe(base::TypeBuilder<WaitableNode>& type);

    ConditionalLink executeAfter;
    base::Multicast<WaitableNode&> onProcessFinished;

protected:
    /// Leaves the node and runs the second output, inside this call and once for each visit so far. A visit counts
    /// only once `Process` has returned and the run has gone on.
    void ProcessFinished();
};

/// Runs its body for each `index` from `start` to `end` - 1, then its completed flow. Within one run it does so only
/// the first time that it is reached.
class ForLoopNode : public ConditionalNode {
public:
    std::string name() const override { return "ForLoop"; }
    /// In these two, a successor that is no ConditionalNode is a null entry.
    NodeSequence GetExecutedNodesLoopBody() const;
    NodeSequence GetExecutedNodesLoopCompleted() const;
    /// Always throws: use the two above.
    NodeSequence GetExecutedNodes() override;
    void TryGetOutputValue(NodePort& outputPort, NodePort& inputPort, ValueSink value) override;

    /// Puts `index` one before `start`, and returns how many iterations there are to be.
    std::int64_t rewind();

    static void describe(base::TypeBuilder<ForLoopNode>& type);

    ConditionalLink loopBody;
    ConditionalLink loopCompleted;
    std::int32_t start = 0;
    std::int32_t end = 10;
    std::int32_t index = 0;

protected:
    void Process() override;
};

}  // namespace Pb::Graph

#pragma once

#include <memory_resource>
#include <unordered_set>

#include "graph/exec/graph_run.h"
#include "graph/ports/node_sequence.h"

namespace Pb::Graph {

class ForLoopNode;
class WaitableNode;

/// Follows the flow links from the nodes that it is given, processing the data nodes that feed each flow node just
/// before it. It works off a stack: what is pushed last runs first.
class FlowRun final : public GraphRun {
    struct Recycler {
        void operator()(FlowRun* run) const;
    };

public:
    /// An empty run. It reuses the memory of one that has finished, so that a warm run allocates nothing.
    static std::unique_ptr<FlowRun, Recycler> acquire();

    /// A null node is ignored.
    void push(NodePtr node);
    void push(const NodeSequence& nodes);

private:
    struct Task {
        enum class Kind {
            Visit,    ///< Process a data node, or gather the data of a flow node.
            Execute,  ///< The flow node's data is ready.
            Iterate,  ///< Start the loop's next iteration.
        };

        NodePtr node;
        Kind kind = Kind::Visit;
        std::int64_t iterationsLeft = 0;
        std::size_t bodyStart = 0;  ///< In `_loopBodies`.
    };

    struct Dependency {
        NodePtr node;
        std::size_t depth;
    };

    NodePtr processNext() override;
    /// Pushes a data node once for each path to it, but does not follow a ring.
    void GatherNonConditionalDependencies(const NodePtr& flowNode);
    void shortenPath(std::size_t depth);
    void scheduleSuccessors(const NodePtr& flowNode);
    void expandLoop(ForLoopNode& loop);
    void iterate(Task loop);
    static void continueAfter(WaitableNode& node);
    void clear();

    std::pmr::unsynchronized_pool_resource _setMemory;
    std::vector<Task> _stack;
    NodePtr _pending;      ///< Processed by the last advance; the next one schedules its successors.
    NodeList _loopBodies;  ///< Those of the open loops, the innermost last.
    std::pmr::unordered_set<NodePtr> _expandedLoops{&_setMemory};

    // The gathering walk.
    std::vector<Dependency> _toGather;
    std::vector<const BaseNode*> _path;
    std::pmr::unordered_set<const BaseNode*> _onPath{&_setMemory};
};

}  // namespace Pb::Graph

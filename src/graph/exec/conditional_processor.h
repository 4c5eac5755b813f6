#pragma once

#include <string_view>

#include "graph/exec/base_graph_processor.h"
#include "graph/exec/graph_run.h"

namespace Pb::Graph {

/// Runs a flow graph from its start nodes, the last of them first. A graph without any runs as a list, in compute
/// order.
///
/// There is no step limit, and what a node throws reaches the caller. Nodes may start other runs, and may drop the
/// processor.
class ConditionalProcessor : public BaseGraphProcessor {
public:
    using BaseGraphProcessor::BaseGraphProcessor;

    void UpdateComputeOrder() override;
    void Run() override;
    /// Processes one node, starting a run when there is none. The call after the last node only closes the run.
    void Step();
    /// The run that `Step` is in, or null.
    const std::shared_ptr<GraphRun>& currentGraphExecution() const { return _currentGraphExecution; }

    /// Runs a flow node with its data and its successors; a data node is just processed.
    void runTargetNode(NodePtr node);
    /// Does nothing for an unknown GUID.
    void runTargetNode(std::string_view nodeId);

private:
    std::shared_ptr<GraphRun> RunTheGraph() const;

    std::shared_ptr<NodeList> _processList = std::make_shared<NodeList>();
    NodeList _startNodeList;
    std::shared_ptr<GraphRun> _currentGraphExecution;
};

}  // namespace Pb::Graph

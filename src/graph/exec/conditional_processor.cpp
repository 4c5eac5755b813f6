/*
 * Chooses between a flow run that follows links and a list run in compute order, by whether the
 * graph has start nodes. UpdateComputeOrder settles this, and Run and Step go by what it found, so
 * it must be called again after start nodes are added or removed.
 */
#include "graph/exec/conditional_processor.h"

#include "graph/exec/flow_run.h"
#include "graph/model/base_graph.h"
#include "graph/nodes/flow_nodes.h"

namespace Pb::Graph {
namespace {

auto flowFrom(std::span<const NodePtr> nodes) {
    auto run = FlowRun::acquire();
    for (const NodePtr& node : nodes) run->push(node);
    return run;
}

}  // namespace

void ConditionalProcessor::UpdateComputeOrder() {
    _startNodeList.clear();
    for (const NodePtr& node : graph->nodes)
        if (dynamic_cast<const StartNode*>(node.get())) _startNodeList.push_back(node);
    if (_startNodeList.empty()) *_processList = nodesByComputeOrder();
}

void ConditionalProcessor::Run() {
    const GraphPtr keepAlive = graph;
    if (_startNodeList.empty())
        ListRun(_processList).runToEnd();
    else
        flowFrom(_startNodeList)->runToEnd();
}

std::shared_ptr<GraphRun> ConditionalProcessor::RunTheGraph() const {
    if (_startNodeList.empty()) return std::make_shared<ListRun>(_processList);
    return flowFrom(_startNodeList);
}

void ConditionalProcessor::Step() {
    const auto keepAlive = shared_from_this();
    const bool starting = !_currentGraphExecution;
    if (starting) _currentGraphExecution = RunTheGraph();
    // A node may call Step itself. That inner call clears the member, and this copy keeps the run
    // alive until advance returns.
    const std::shared_ptr<GraphRun> run = _currentGraphExecution;
    // The first call keeps even a run that ended at once: with an empty graph, call one finds
    // nothing and call two sets the member to null.
    if (!run->advance() && !starting) _currentGraphExecution = nullptr;
}

void ConditionalProcessor::runTargetNode(NodePtr node) {
    const GraphPtr keepAlive = graph;
    flowFrom({&node, 1})->runToEnd();
}

void ConditionalProcessor::runTargetNode(std::string_view nodeId) { runTargetNode(graph->findNode(nodeId)); }

}  // namespace Pb::Graph

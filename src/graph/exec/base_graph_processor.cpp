/*
 * Holds the procs of a run and recycles them together, sorts the graph's nodes for processors, and
 * runs a plain graph straight through that sorted list.
 */
#include "graph/exec/base_graph_processor.h"

#include "graph/exec/base_node_proc.h"
#include "graph/exec/graph_run.h"
#include "graph/model/base_graph.h"

namespace Pb::Graph {

BaseGraphProcessor::BaseGraphProcessor(Setup setup) : graph(std::move(setup._graph)) { base::deref(graph, "graph"); }

void BaseGraphProcessor::removeProc(std::shared_ptr<BaseNodeProc> proc) { removeFirst(_nodeProcs, proc); }

void BaseGraphProcessor::recycle() {
    const auto keepAlive = shared_from_this();
    for (std::size_t i = 0, count = _nodeProcs.size(); i < count; ++i) {
        base::deref(_nodeProcs[i], "proc").recycle();
        // Recycling a proc may run code that edits the list, so its size is compared before the
        // next index is used.
        if (_nodeProcs.size() != count) throw base::InvalidOperationError("The procs changed while they were recycled");
    }
    _nodeProcs.clear();
}

NodeList BaseGraphProcessor::nodesByComputeOrder() const {
    NodeList sorted = graph->nodes;
    // The sort reads computeOrder through each pointer, so null entries have to go first.
    std::erase(sorted, nullptr);
    std::ranges::stable_sort(sorted, {}, &BaseNode::computeOrder);
    return sorted;
}

void ProcessGraphProcessor::Run() {
    const GraphPtr keepAlive = graph;
    ListRun(_processList).runToEnd();
}

}  // namespace Pb::Graph

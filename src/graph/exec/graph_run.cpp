#include "graph/exec/graph_run.h"

#include "graph/model/base_node.h"

namespace Pb::Graph {

bool GraphRun::advance() {
    // Counts as ended meanwhile, which covers both a node that throws and one that advances its own run.
    if (std::exchange(_ended, true)) return false;
    _current = processNext();
    _ended = !_current;
    return !_ended;
}

void GraphRun::runToEnd() {
    while (advance()) continue;
}

void GraphRun::restart() {
    _current = nullptr;
    _ended = false;
}

NodePtr ListRun::processNext() {
    if (_next == _count) return nullptr;
    NodePtr node = base::at(*_nodes, _next++);
    node->OnProcess();
    return node;
}

}  // namespace Pb::Graph

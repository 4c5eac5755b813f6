/*
 * Ties a proc to one node and one processor: a node takes it from the shared pool, init links and
 * registers it, and Dealloc clears its links and listeners. The two queries answer by the node's
 * type, so a proc whose node is gone yields nothing.
 */
#include "graph/exec/base_node_proc.h"

#include "graph/exec/base_graph_processor.h"
#include "graph/nodes/flow_nodes.h"

namespace Pb::Graph {

std::shared_ptr<BaseNodeProc> BaseNode::createNodeProc(BaseGraphProcessor* processor) {
    const std::shared_ptr<BaseNodeProc> proc = createNodeProc();
    if (proc) proc->init(processor);
    return proc;
}

std::shared_ptr<BaseNodeProc> BaseNode::createNodeProc() { return GraphObjectPool::Instance().Alloc<BaseNodeProc>(); }

void BaseNodeProc::init(BaseGraphProcessor* processor) {
    _processor = processor ? processor->shared_from_this() : nullptr;
    // Registration comes before onInit, so an override can already rely on it.
    if (processor) processor->addProc(shared_from_this());
    onInit();
}

// For a proc that no shared_ptr owns, lock gives null where shared_from_this would throw.
void BaseNodeProc::recycle() { GraphObjectPool::Instance().Dealloc(weak_from_this().lock()); }

std::optional<NodeSequence> BaseNodeProc::GetExecutedNodes() {
    const auto flowNode = std::dynamic_pointer_cast<IConditionalNode>(Node());
    return flowNode ? std::optional(flowNode->GetExecutedNodes()) : std::nullopt;
}

std::optional<NodeSequence> BaseNodeProc::GetExecuteAfterNodes() {
    const auto waitable = std::dynamic_pointer_cast<WaitableNode>(Node());
    return waitable ? std::optional(waitable->GetExecuteAfterNodes()) : std::nullopt;
}

void BaseNodeProc::Dealloc() {
    onProcessFinished.clear();
    _graphNode.reset();
    _parentProc.reset();
    _processor.reset();
}

}  // namespace Pb::Graph

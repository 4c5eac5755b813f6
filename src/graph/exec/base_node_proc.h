#pragma once

#include "base/delegate.h"
#include "common/pool/object_pool.h"
#include "graph/ports/node_sequence.h"

namespace Pb::Graph {

/// The pool of procs, keyed by their classes' full names.
class GraphObjectPool : public ovix::common::Pool::ObjectPool<GraphObjectPool> {};

/// What belongs to one run of one node. Pooled, and driven by game code; it keeps nothing that it refers to alive.
class BaseNodeProc : public ovix::common::Pool::IObject, public std::enable_shared_from_this<BaseNodeProc> {
public:
    /// Registers with the processor, when there is one.
    void init(BaseGraphProcessor* processor);
    void enter() { onEnter(); }
    void process() { onProcess(); }
    void exit() { onExit(); }
    /// Goes back to the pool, but stays in the processor's list.
    void recycle();

    NodePtr Node() const { return _graphNode.lock(); }
    void setGraphNode(const NodePtr& graphNode) { _graphNode = graphNode; }
    std::shared_ptr<BaseNodeProc> getParentProc() const { return _parentProc.lock(); }
    void setParentProc(const std::shared_ptr<BaseNodeProc>& parent) { _parentProc = parent; }

    /// Nothing unless the node is a flow node.
    virtual std::optional<NodeSequence> GetExecutedNodes();
    /// Nothing unless the node is waitable.
    virtual std::optional<NodeSequence> GetExecuteAfterNodes();

    void Alloc(const base::ValueList&) override {}
    void Dealloc() override;
    void Destroy() override {}

    base::Multicast<BaseNodeProc&> onProcessFinished;
    std::uint32_t id = 0;  ///< For game code. It survives the pool.

protected:
    virtual void onInit() {}
    virtual void onEnter() {}
    virtual void onExit() {}
    virtual void onProcess() {}
    void ProcessFinished() { onProcessFinished(*this); }

    std::weak_ptr<BaseNode> _graphNode;
    std::weak_ptr<BaseNodeProc> _parentProc;
    std::weak_ptr<BaseGraphProcessor> _processor;
};

}  // namespace Pb::Graph

/*
 * Works through a flow graph with a stack of tasks instead of recursion. A visited flow node goes
 * back as an Execute task under the data nodes that feed it; once executed it waits in _pending,
 * and the next advance schedules its successors. A loop adds an Iterate task that puts itself back
 * until its count is used up. What follows a waitable node goes into a separate run, started when
 * the node reports that it has finished.
 */
#include "graph/exec/flow_run.h"

#include "base/immortal.h"
#include "graph/nodes/flow_nodes.h"

namespace Pb::Graph {
namespace {

std::vector<std::unique_ptr<FlowRun>>& idleRuns() {
    static base::Immortal<std::vector<std::unique_ptr<FlowRun>>> runs;
    return *runs;
}

bool isFlowNode(const NodePtr& node) { return dynamic_cast<const IConditionalNode*>(node.get()) != nullptr; }

}  // namespace

std::unique_ptr<FlowRun, FlowRun::Recycler> FlowRun::acquire() {
    auto& idle = idleRuns();
    if (idle.empty()) idle.push_back(std::make_unique<FlowRun>());
    std::unique_ptr<FlowRun, Recycler> run(idle.back().release());
    idle.pop_back();
    return run;
}

void FlowRun::Recycler::operator()(FlowRun* run) const {
    // Clearing first keeps an idle run from holding on to nodes, and resets the ended flag so that
    // it can advance again.
    run->clear();
    idleRuns().emplace_back(run);
}

void FlowRun::clear() {
    restart();
    _stack.clear();
    _pending = nullptr;
    _loopBodies.clear();
    _expandedLoops.clear();
}

void FlowRun::push(NodePtr node) {
    if (node) _stack.push_back({std::move(node)});
}

void FlowRun::push(const NodeSequence& nodes) {
    for (const NodePtr& node : nodes) push(node);
}

NodePtr FlowRun::processNext() {
    if (const NodePtr finished = std::exchange(_pending, nullptr)) scheduleSuccessors(finished);
    while (!_stack.empty()) {
        Task task = std::move(_stack.back());
        _stack.pop_back();
        if (task.kind == Task::Kind::Iterate) {
            iterate(std::move(task));
        } else if (task.kind == Task::Kind::Execute) {
            task.node->enter();
            task.node->OnProcess();
            return _pending = std::move(task.node);
        } else if (isFlowNode(task.node) && !_expandedLoops.contains(task.node)) {
            _stack.push_back({task.node, Task::Kind::Execute});
            GatherNonConditionalDependencies(task.node);
        } else {
            task.node->OnProcess();
            return std::move(task.node);
        }
    }
    return nullptr;
}

void FlowRun::GatherNonConditionalDependencies(const NodePtr& flowNode) {
    const auto queueInputsOf = [this](const BaseNode& node) {
        for (const NodePtr& input : node.GetInputNodes())
            if (input && !isFlowNode(input)) _toGather.push_back({input, _path.size()});
    };
    queueInputsOf(*flowNode);
    // If F reads A and B, and both read C, this pushes B, C, A, C, which pop as C, A, C, B. Each
    // depth is the path length at the reader, so shortenPath drops finished branches and C counts
    // as a ring only below itself.
    while (!_toGather.empty()) {
        auto [node, depth] = std::move(_toGather.back());
        _toGather.pop_back();
        shortenPath(depth);
        if (!_onPath.insert(node.get()).second) continue;
        _path.push_back(node.get());
        queueInputsOf(*node);
        push(std::move(node));
    }
    shortenPath(0);
}

void FlowRun::shortenPath(std::size_t depth) {
    for (; _path.size() > depth; _path.pop_back()) _onPath.erase(_path.back());
}

void FlowRun::scheduleSuccessors(const NodePtr& flowNode) {
    if (auto* loop = dynamic_cast<ForLoopNode*>(flowNode.get()))
        expandLoop(*loop);
    else
        push(dynamic_cast<IConditionalNode&>(*flowNode).GetExecutedNodes());

    static base::Immortal<base::Delegate<void(WaitableNode&)>> continuation(&continueAfter);
    // A waitable node exits later, in continueAfter; others exit here, after their successors were
    // read.
    if (auto* waitable = dynamic_cast<WaitableNode*>(flowNode.get()))
        waitable->onProcessFinished += *continuation;
    else
        flowNode->exit();
}

void FlowRun::expandLoop(ForLoopNode& loop) {
    // One counting task stands for all iterations, of which a file may ask for billions.
    const Task iterations{base::shared(loop), Task::Kind::Iterate, loop.rewind(), _loopBodies.size()};
    push(loop.GetExecutedNodesLoopCompleted());
    for (const NodePtr& node : loop.GetExecutedNodesLoopBody()) _loopBodies.push_back(node);
    _stack.push_back(iterations);
    // Nothing takes the loop out again before the run is cleared, so later visits just process it
    // instead of expanding it anew.
    _expandedLoops.insert(iterations.node);
}

void FlowRun::iterate(Task loop) {
    // With 2 iterations the task is taken at 2, 1 and 0: the first two times push the loop node
    // above its bodies, the third drops the bodies and ends the loop.
    if (loop.iterationsLeft-- == 0) return _loopBodies.resize(loop.bodyStart);
    _stack.push_back(loop);
    // Loops opened inside have cut their own bodies off by now, so everything from bodyStart on
    // belongs to this loop.
    for (std::size_t i = loop.bodyStart; i < _loopBodies.size(); ++i) push(_loopBodies[i]);
    push(std::move(loop.node));
}

void FlowRun::continueAfter(WaitableNode& node) {
    const GraphPtr keepAlive = node.getGraph();
    node.exit();
    const auto run = acquire();
    run->push(node.GetExecuteAfterNodes());
    run->runToEnd();
    node.onProcessFinished.clear();
}

}  // namespace Pb::Graph

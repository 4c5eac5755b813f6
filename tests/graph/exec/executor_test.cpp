/*
 * Checks the order in which processors run a graph, mostly by the names that nodes write to the
 * shared trace. Flow edges decide which node comes next, and the data nodes behind a flow node's
 * inputs run before it. run() takes a graph to its end in one go, while a processor from
 * processorFor can also be stepped, so that a test can look at the execution in between. Without a
 * start node there is no flow to follow, and the compute order decides.
 */
#include "graph/exec/base_node_proc.h"
#include "graph/graph_fixture.h"
#include "graph/nodes/comparison.h"

namespace Pb::Graph {
namespace {

using Flow = GraphTest;

TEST_F(Flow, TheLastStartAndTheLastLinkRunFirst) {
    const auto first = add<StartNode>("S1"), second = add<StartNode>("S2");
    const auto x = add<Action>("X"), y = add<Action>("Y");
    then(first, add<Action>("Z"));
    // Pending nodes behave like a stack: Y was linked after X and runs first, and what follows Y
    // runs before X gets its turn. S1 and its Z wait until everything behind S2 is done.
    then(second, x);
    then(second, y);
    then(y, add<Action>("after Y"));
    // The data node hangs on a flow output but is no flow node, so it is passed over and its name
    // stays out of the trace.
    link(second, "executes", add<Data>("no flow node"), "a");
    EXPECT_THAT(run(graph), ElementsAre("S2", "Y", "after Y", "X", "S1", "Z"));
}

TEST_F(Flow, DataRunsOncePerPathAndRingsAreCut) {
    const auto action = add<Action>("F");
    const auto a = add<Data>("A"), b = add<Data>("B"), c = add<Data>("C");
    then(add<StartNode>(), action);
    feed(a, action);
    link(b, "value", action, "b");
    feed(c, a);
    EXPECT_THAT(run(graph), ElementsAre("C", "A", "B", "F"));
    // C now feeds both A and B and runs once for either path, so its name appears twice in one
    // run.
    feed(c, b);
    EXPECT_THAT(run(graph), ElementsAre("C", "A", "C", "B", "F"));
    // Closes the ring A -> C -> A. A path stops where it would meet a node already on it: through
    // A it yields C, A, and through B it yields A, C, B.
    feed(a, c);
    EXPECT_THAT(run(graph), ElementsAre("C", "A", "A", "C", "B", "F"));
}

TEST_F(Flow, ALoopOffersItsIndexAndCanBeStepped) {
    const auto loop = add<ForLoopNode>("loop");
    const auto body = add<Action>(), done = add<Action>("done");
    loop->end = 3;
    then(add<StartNode>("start"), loop);
    link(loop, "loopBody", body, "executed");
    link(loop, "loopCompleted", done, "executed");
    link(loop, "index", body, "a");
    link(loop, "index", done, "a");

    const auto processor = processorFor(graph);
    // Nine steps leave ten entries, because the last one runs "done", which traces the index it
    // pulls and then its name. The index it sees is 2, the last one used, not the end value 3.
    for (int i = 0; i < 9; ++i) processor->Step();
    EXPECT_THAT(trace, ElementsAre("start", "loop", "loop", "0", "loop", "1", "loop", "2", "2", "done"));
    EXPECT_EQ(processor->currentGraphExecution()->current(), done);
    int index = -1;
    float other = -1;
    done->TryGetInputValue("a", index);
    // The port offers an int, which is not converted for a float: the call leaves the variable at
    // -1.
    done->TryGetInputValue("a", other);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(other, -1);
    // With nothing left to run, one more step ends the execution; the step after that begins a new
    // one.
    processor->Step();
    EXPECT_FALSE(processor->currentGraphExecution());

    // The distance between these limits is 4294967295, more than an int can hold, so the loop must
    // not depend on computing it as one. The fourth step of the new run is the first pass through
    // the body.
    loop->start = INT32_MIN;
    loop->end = INT32_MAX;
    for (int i = 0; i < 4; ++i) processor->Step();
    EXPECT_EQ(trace.back(), "-2147483648");
}

TEST_F(Flow, AnInnerLoopRunsItsBodyOnlyWhenFirstReached) {
    const auto outer = add<ForLoopNode>(), inner = add<ForLoopNode>();
    outer->end = inner->end = 2;
    then(add<StartNode>(), outer);
    link(outer, "loopBody", add<Action>("outer"), "executed");
    // Linked last, the inner loop goes first in each round of the outer one. It runs its body
    // twice in round 0 and not at all in round 1, hence inner, inner, outer, outer. The second run
    // gives the same, so a finished loop starts afresh with a new run.
    link(outer, "loopBody", inner, "executed");
    link(inner, "loopBody", add<Action>("inner"), "executed");
    for (int i = 0; i < 2; ++i) EXPECT_THAT(run(graph), ElementsAre("inner", "inner", "outer", "outer"));
}

TEST_F(Flow, AWaitableNodeContinuesOncePerVisitWithoutItsProcessor) {
    const auto wait = add<Wait>();
    then(add<StartNode>(), wait);
    // Two start nodes lead to the same node, so it is visited twice and has two continuations to
    // give.
    then(add<StartNode>(), wait);
    then(wait, add<Action>("now"));
    link(wait, "executeAfter", add<Action>("later"), "executed");
    EXPECT_THAT(run(graph), ElementsAre("now", "now"));
    // run() has already returned and let go of its processor. Each call still leaves the node and
    // follows "executeAfter" for one of the two visits.
    wait->ProcessFinished();
    wait->ProcessFinished();
    EXPECT_THAT(trace, ElementsAre("exit", "later", "exit", "later"));
}

TEST_F(Flow, AnExceptionEndsTheRunAndLeavesNothingForTheNext) {
    const auto start = add<StartNode>();
    const auto failing = add<Action>();
    then(start, add<Action>("other"));
    // Linked last, so it runs before "other", which is still pending when the exception is thrown.
    then(start, failing);
    failing->onProcessed += [] { throw base::Error("broken"); };
    const auto processor = processorFor(graph);
    EXPECT_THROW(processor->Run(), base::Error);
    // A name that matches no node throws nothing and does not disturb the next steps: the first
    // runs the start node, the second reaches the failing one again.
    processor->runTargetNode("no such node");
    processor->Step();
    EXPECT_THROW(processor->Step(), base::Error);
    processor->Step();
    EXPECT_FALSE(processor->currentGraphExecution());
    EXPECT_THAT(trace, IsEmpty());
}

TEST_F(Flow, WithoutAStartNodeEveryNodeRunsInComputeOrder) {
    const auto comparison = add<Comparison>("compare");
    const auto source = add<Data>("source");
    // It cannot be processed, yet it is still visited, and ahead of the others.
    add<Data>("unprocessable")->processable = false;
    source->value = 2.0f;
    comparison->inB = 1;
    comparison->compareFunction = ComparisonFunction::Greater;
    link(source, "value", comparison, "inA");
    graph->OnGraphEnable();
    EXPECT_THAT(run(graph), ElementsAre("unprocessable", "source", "compare"));
    EXPECT_TRUE(comparison->compared);

    // NAN is not greater than anything, so the result must turn from true to false, which also
    // shows that this second processor really wrote it.
    source->value = NAN;
    BaseGraphProcessor::create<ProcessGraphProcessor>(graph)->Run();
    EXPECT_FALSE(comparison->compared);
}

TEST_F(Flow, AProcRegisteredTwiceIsReleasedOnce) {
    const NodePtr node = add<Action>();
    const auto processor = processorFor(graph);
    const auto proc = node->createNodeProc(processor.get());
    proc->setGraphNode(node);
    proc->id = 7;
    EXPECT_TRUE(proc->GetExecutedNodes());
    EXPECT_FALSE(proc->GetExecuteAfterNodes());
    // The processor now knows the proc twice, but recycling must put it into the pool once.
    processor->addProc(proc);
    processor->recycle();

    EXPECT_EQ(GraphObjectPool::Instance().Alloc<BaseNodeProc>({}, "Pb.Graph.BaseNodeProc"), proc);
    proc->recycle();
    // Had the pool received the proc twice, this call and the next would hand out the same object
    // to two owners.
    EXPECT_EQ(node->createNodeProc(nullptr), proc);
    EXPECT_NE(node->createNodeProc(nullptr), proc);
    // Recycling lets go of the node but leaves the id as it was.
    EXPECT_FALSE(proc->Node());
    EXPECT_EQ(proc->id, 7u);
}

}  // namespace
}  // namespace Pb::Graph

/*
 * Measures how loading, cloning and running a graph grow with its size, and how much heap a node
 * takes. Most benchmarks start from the same kind of chain, and relay chains come from a builder
 * of their own. The graphs and files are prepared outside the timed loops. The figures compare
 * 10,000 nodes with 1,000 and with ten graphs of 1,000, and also demand that a warm run allocate
 * nothing.
 */
#include <malloc.h>

#include "graph/exec/conditional_processor.h"
#include "graph/nodes/comparison.h"
#include "graph/nodes/flow_nodes.h"
#include "graph/params/relay_node.h"
#include "graph/storage/graph_node_utils.h"
#include "graph/types.h"
#include "support/figures.h"

namespace Pb::Graph {
namespace {

// A flow step whose only work is to pull its input, so a run measures the passing of control and
// of values.
struct Check : LinearConditionalNode {
    bool passed = false;

    void Process() override { TryGetInputValue("passed", passed); }

    static void describe(base::TypeBuilder<Check>& type) {
        type.extends<LinearConditionalNode>().field("passed", &Check::passed).mark(InputAttribute{});
    }
};

/// A flow whose every step pulls from a data node of its own.
GraphPtr chainOf(std::int64_t nodeCount) {
    ovix::graph::registerTypes();
    // chainOf() is called many times in one process, but the node type is to be added only once.
    base::Module::once("bench nodes", [](base::Module& module) { module.add<Check>(); });
    const auto graph = std::make_shared<BaseGraph>();
    // Starts with one node and adds two in each turn, so the count ends odd: 1,000 yields 1,001
    // nodes, and 2 yields the start node, a check and its comparison.
    for (NodePtr last = graph->AddNode(BaseNode::CreateFromType<StartNode>()); std::ssize(graph->nodes) < nodeCount;) {
        const NodePtr check = graph->AddNode(BaseNode::CreateFromType<Check>());
        const NodePtr comparison = graph->AddNode(BaseNode::CreateFromType<Comparison>());
        GraphNodeUtils::connectNode(*graph, comparison, "compared", check, "passed");
        // The exchange passes the previous step as the source and leaves this check as the source
        // for the next turn.
        GraphNodeUtils::connectNode(*graph, std::exchange(last, check), "executes", check, "executed");
    }
    graph->OnGraphEnable();
    return graph;
}

/// Two flow steps, and between them a chain of relays that the value of the first comes through. Its edges are stored
/// rather than connected, since an edit passes its change along the whole chain, while a load must not.
base::Bytes relayChainFile(std::int64_t relayCount) {
    const GraphPtr graph = chainOf(2);
    const auto store = [&](const PortPtr& input, const PortPtr& output) {
        graph->edges.push_back(SerializableEdge::CreateNewEdge(*graph, input, output));
    };
    PortPtr source = graph->AddNode(BaseNode::CreateFromType<Comparison>())->GetOutputPort("compared");
    for (std::int64_t i = 0; i < relayCount; ++i) {
        const NodePtr relay = graph->AddNode(BaseNode::CreateFromType<RelayNode>());
        // Connects the relay's input to the current source and makes its output the next one. Two
        // relays thus give comparison, relay, relay, and the check after the loop takes the last
        // output.
        store(relay->GetInputPort("input"), std::exchange(source, relay->GetOutputPort("output")));
    }
    const NodePtr check = graph->AddNode(BaseNode::CreateFromType<Check>());
    store(check->GetInputPort("passed"), source);
    // Entry 1 is the check that chainOf(2) added right after the start node, so the new check
    // becomes the second step of the flow.
    GraphNodeUtils::connectNode(*graph, graph->nodes[1], "executes", check, "executed");
    return GraphNodeUtils::SerializeGraph(*graph);
}

void loadGraph(benchmark::State& state) {
    const base::Bytes file = GraphNodeUtils::SerializeGraph(*chainOf(state.range(0)));
    // The graph is a temporary, so each iteration also times letting go of it.
    for (auto _ : state) GraphNodeUtils::createGraph(file)->OnGraphEnable();
}
BENCHMARK(loadGraph)->Arg(1'000)->Arg(10'000);

void loadRelayChain(benchmark::State& state) {
    const base::Bytes file = relayChainFile(state.range(0));
    for (auto _ : state) GraphNodeUtils::createGraph(file)->OnGraphEnable();
}
BENCHMARK(loadRelayChain)->Arg(1'000)->Arg(4'000);

void cloneGraph(benchmark::State& state) {
    const GraphPtr graph = chainOf(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(graph->Clone());
}
BENCHMARK(cloneGraph)->Arg(1'000)->Arg(10'000);

void runGraph(benchmark::State& state) {
    const auto processor = BaseGraphProcessor::create<ConditionalProcessor>(chainOf(state.range(0)));
    // The first run is left out of both time and count, so the figure speaks of warm runs only.
    processor->Run();
    const bench::CountAllocations counting(state);
    for (auto _ : state) processor->Run();
}
BENCHMARK(runGraph)->Arg(1'000)->Arg(10'000);

// Ten graphs of 1,000 nodes fill as much memory as one of 10,000. Measured against them, the large graph shows how
// much of its cost is the work itself and how much the caches, which hold the small graph whole but not the large.
constexpr int tenGraphs = 10;

void loadTenGraphs(benchmark::State& state) {
    std::vector<base::Bytes> files;
    for (int i = 0; i < tenGraphs; ++i) files.push_back(GraphNodeUtils::SerializeGraph(*chainOf(1'000)));
    for (auto _ : state) {
        // Keeps all ten graphs alive until the iteration ends; released one by one, they would not
        // fill as much memory as the large graph.
        std::vector<GraphPtr> loaded;
        for (const base::Bytes& file : files) loaded.push_back(GraphNodeUtils::createGraph(file));
        // A pass of its own, so a graph is enabled only after the other nine have been loaded as
        // well.
        for (const GraphPtr& graph : loaded) graph->OnGraphEnable();
    }
}
BENCHMARK(loadTenGraphs);

void cloneTenGraphs(benchmark::State& state) {
    std::vector<GraphPtr> graphs;
    for (int i = 0; i < tenGraphs; ++i) graphs.push_back(chainOf(1'000));
    for (auto _ : state) {
        std::vector<GraphPtr> clones;
        for (const GraphPtr& graph : graphs) clones.push_back(graph->Clone());
    }
}
BENCHMARK(cloneTenGraphs);

void runTenGraphs(benchmark::State& state) {
    std::vector<std::shared_ptr<ConditionalProcessor>> processors;
    for (int i = 0; i < tenGraphs; ++i)
        processors.push_back(BaseGraphProcessor::create<ConditionalProcessor>(chainOf(1'000)));
    // Warms up every processor before the count begins.
    for (const auto& processor : processors) processor->Run();
    const bench::CountAllocations counting(state);
    for (auto _ : state)
        for (const auto& processor : processors) processor->Run();
}
BENCHMARK(runTenGraphs);

/// The heap bytes that a node of the chain holds once loaded and enabled, and once cloned, beside its bytes in the
/// file.
void memoryPerNode(benchmark::State& state) {
    constexpr std::int64_t nodeCount = 10'000;
    const base::Bytes file = GraphNodeUtils::SerializeGraph(*chainOf(nodeCount));
    // Large blocks are mapped separately by malloc and are missing from `uordblks`, so `hblkhd` is
    // added to it.
    const auto heapBytes = [] {
        const struct mallinfo2 heap = mallinfo2();
        return static_cast<double>(heap.uordblks + heap.hblkhd);
    };
    const auto perNode = [&](double value) { return benchmark::Counter(value / nodeCount); };
    for (auto _ : state) {
        // Both graphs stay alive through all three readings, so each difference is what one of
        // them holds, without what was freed along the way.
        const double before = heapBytes();
        const GraphPtr loaded = GraphNodeUtils::createGraph(file);
        loaded->OnGraphEnable();
        const double afterLoad = heapBytes();
        const GraphPtr clone = loaded->Clone();
        const double afterClone = heapBytes();
        state.counters["loaded"] = perNode(afterLoad - before);
        state.counters["cloned"] = perNode(afterClone - afterLoad);
    }
    state.counters["file"] = perNode(static_cast<double>(file.size()));
}
// The counters are assigned, not summed, so a further iteration would merely replace the reading.
BENCHMARK(memoryPerNode)->Iterations(1);

// Against 1,000 nodes, a limit of 13 leaves 30 percent above linear growth. Against ten small
// graphs the number of nodes is about equal, so a ratio above 1 is the price of having them in one
// graph.
const bench::Figures figures{
    bench::timeAtMost("loading 10,000 nodes against 1,000", "loadGraph/10000", "loadGraph/1000", 13),
    bench::timeAtMost("cloning 10,000 nodes against 1,000", "cloneGraph/10000", "cloneGraph/1000", 13),
    bench::timeAtMost("running 10,000 nodes against 1,000", "runGraph/10000", "runGraph/1000", 13),
    bench::allocatesNothing("a warm run with typed pulls", "runGraph/10000"),
    bench::timeAtMost("loading 10,000 nodes against ten graphs of 1,000", "loadGraph/10000", "loadTenGraphs", 2),
    bench::timeAtMost("cloning 10,000 nodes against ten graphs of 1,000", "cloneGraph/10000", "cloneTenGraphs", 2),
    bench::timeAtMost("running 10,000 nodes against ten graphs of 1,000", "runGraph/10000", "runTenGraphs", 1.3),
};

}  // namespace
}  // namespace Pb::Graph

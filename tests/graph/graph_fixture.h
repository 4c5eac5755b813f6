/*
 * Offers the test nodes and the fixture that the graph tests share. Data nodes supply values, flow
 * nodes pull them, and both report to one global trace that the fixture's run() clears, fills and
 * returns. A test that steps a processor itself appends to whatever the trace already holds.
 */
#pragma once

#include "graph/exec/conditional_processor.h"
#include "graph/nodes/flow_nodes.h"
#include "graph/params/exposed_parameter.h"
#include "graph/params/parameter_node.h"
#include "graph/params/relay_node.h"
#include "graph/storage/graph_node_utils.h"
#include "support/host_test.h"

namespace Pb::Graph {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::ThrowsMessage;

/// The names of the nodes processed so far, and whatever else the test nodes report.
inline std::vector<std::string> trace;

/// A data node that offers `value`.
struct Data : BaseNode {
    float a = 0, b = 0;
    base::Value value;
    // Set to false, it makes canProcess() refuse, which shows in the compute order.
    bool processable = true;

    bool canProcess() const override { return processable; }
    // The ports are ignored: whichever output is asked, the node offers its value.
    void TryGetOutputValue(NodePort&, NodePort&, ValueSink sink) override { sink.offer(value); }
    static void describe(base::TypeBuilder<Data>& type);
};

/// A flow node that traces what it pulls.
struct Action : LinearConditionalNode {
    // Inputs of type Value take whatever type is linked to them. Only "a" is pulled in Process;
    // "b" is there to give a node a second data source.
    base::Value a, b;

    void Process() override;
    static void describe(base::TypeBuilder<Action>& type);
};

// Makes ProcessFinished public, so a test can play the part of the work that the node waits for.
struct Wait : WaitableNode {
    using WaitableNode::ProcessFinished;

    // Traced before the nodes that follow, so "exit" marks the moment when the wait ends.
    void onExit() override { trace.push_back("exit"); }
    static void describe(base::TypeBuilder<Wait>& type);
};

class GraphTest : public support::HostTest {
protected:
    GraphTest();

    /// A node with a name traces it when processed.
    template <class Node>
    std::shared_ptr<Node> add(std::string name = {}) {
        const auto node = BaseNode::CreateFromType<Node>();
        // The name is captured by value because the handler lives on in the node after add() has
        // returned. A node without a name gets no handler and stays out of the trace.
        if (!name.empty()) node->onProcessed += [name] { trace.push_back(name); };
        graph->AddNode(node);
        return node;
    }

    std::shared_ptr<Data> addValue(base::Value value);
    std::string addParameter(const std::string& name, const std::string& className);
    std::shared_ptr<ParameterNode> addParameterNode(const std::string& guid, ParameterAccessor accessor);
    EdgePtr link(const NodePtr& from, std::string_view output, const NodePtr& to, std::string_view input);
    // Shorthand for a flow edge; the order of these calls matters, since the last link runs first.
    EdgePtr then(const NodePtr& from, const NodePtr& to) { return link(from, "executes", to, "executed"); }
    // Shorthand for a data edge into "a", which both Data and Action have.
    EdgePtr feed(const NodePtr& from, const NodePtr& to) { return link(from, "value", to, "a"); }

    static std::shared_ptr<ConditionalProcessor> processorFor(const GraphPtr& graph);
    /// Returns the trace of this run alone.
    static std::vector<std::string> run(const GraphPtr& graph);
    // Takes the graph through its serialized form, so handlers such as those of add() are not
    // carried over.
    GraphPtr reloaded() { return GraphNodeUtils::createGraph(GraphNodeUtils::SerializeGraph(*graph)); }

    // A test may replace this graph; the helpers that add or link work on whichever one is held at
    // the time.
    GraphPtr graph = std::make_shared<BaseGraph>();
};

}  // namespace Pb::Graph

/*
 * Checks what editing, ordering and cloning do to a graph's nodes, edges and parameters. The
 * editing tests compare the ports, the edge list and the change notices, which need not agree at
 * each moment. The ordering tests build graphs from pairs of node indexes and read the computed
 * numbers back by place in the node list. The cloning tests change a copy or drop the template and
 * then look at the other side, since the two share little but not nothing.
 */
#include "graph/graph_fixture.h"

namespace Pb::Graph {
namespace {

using Editing = GraphTest;

TEST_F(Editing, ASingleEdgePortLosesItsEdgeAndItsValue) {
    const auto target = add<Data>();
    const EdgePtr first = link(add<Data>(), "value", target, "b");
    const auto other = add<Data>();
    std::vector<GraphChanges> notices;
    graph->onGraphChanges += [&](const GraphChanges& change) { notices.push_back(change); };
    // Set by hand while the first edge is in place. Replacing that edge resets the field to 0, so
    // an old value does not linger.
    target->b = 5;
    const EdgePtr second = link(other, "value", target, "b");
    ASSERT_EQ(notices.size(), 2u);
    // Replacing an edge gives two notices, the removal first and the addition second.
    EXPECT_EQ(notices[0].removedEdge, first);
    EXPECT_EQ(notices[1].addedEdge, second);
    EXPECT_THAT(target->GetAllEdges(), ElementsAre(second));
    EXPECT_EQ(target->b, 0);
}

TEST_F(Editing, DisconnectingByEndsClearsEveryMatchFromThePorts) {
    const auto from = add<Data>(), to = add<Data>();
    feed(from, to);
    feed(from, to);
    int notices = 0;
    graph->onGraphChanges += [&](const GraphChanges&) { ++notices; };
    // The ends are given from the input side: target node and port, then source node and port.
    // Both parallel edges go, with a single notice for the two.
    graph->Disconnect(to, "a", from, "value");
    EXPECT_THAT(from->GetAllEdges(), IsEmpty());
    EXPECT_THAT(to->GetAllEdges(), IsEmpty());
    EXPECT_EQ(notices, 1);
}

TEST_F(Editing, ARemovedNodeDoesNotComeBackThroughItsEdges) {
    const auto action = add<Action>("kept");
    const auto removed = add<Data>("removed");
    then(add<StartNode>(), action);
    feed(removed, action);
    graph->RemoveNode(removed);
    // Removing the node leaves its edge in the graph's list, so cloning must not follow that edge
    // and bring the node back.
    EXPECT_EQ(graph->edges.size(), 2u);
    EXPECT_THAT(run(graph->Clone()), ElementsAre("kept"));

    // Enabling drops both the null entry and the edge whose node has gone: of three entries, the
    // flow edge remains.
    graph->edges.push_back(nullptr);
    graph->OnGraphEnable();
    EXPECT_EQ(graph->edges.size(), 1u);
    EXPECT_THAT(run(graph), ElementsAre("kept"));
}

TEST_F(Editing, ALogicNodeKeepsItsIdNameAndConfigurationInItsData) {
    const auto node = add<BaseLogicNode>();
    node->setNodeData(std::make_shared<BaseNodeData>());
    node->setLogicId(5);
    // The node's own id tag is taken out of the name and put in front, so "x[5]y" becomes "[5]xy".
    node->SetCustomName("x[5]y");
    // In place before initExtendData, which asks it for the node's configuration: id 5 gives 10.
    graph->getConfigDataHandler = [](std::uint32_t id) { return base::Value(id * 2); };
    graph->initExtendData();
    EXPECT_EQ(graph->getNodeByLogicId(5), node);
    EXPECT_EQ(node->GetCustomName(), "[5]xy");
    EXPECT_EQ(node->GetNodeData()->getNodeCfgData().as<std::uint32_t>(), 10u);
}

using ComputeOrder = GraphTest;

std::vector<int> ordersOf(BaseGraph& graph, ComputeOrderType type) {
    graph.UpdateComputeOrder(type);
    std::vector<int> orders;
    // The numbers follow the node list, which the update leaves in its order.
    for (const NodePtr& node : graph.nodes) orders.push_back(node->computeOrder);
    return orders;
}

TEST_F(ComputeOrder, FollowsDependenciesAndMarksLoops) {
    const struct {
        std::vector<std::pair<int, int>> edges;
        // Depth first numbers the nodes one after the other, sources first. Breadth first gives 1
        // plus the sum of the inputs' orders: in the diamond, node 3 gets 1 + 2 + 2 = 5. A node
        // that cannot be processed gets -1, which breadth first passes on to its dependents. A
        // ring and what hangs behind it get -2 depth first and -1 breadth first.
        std::vector<int> depthFirst, breadthFirst;
        bool firstCanProcess = true;
    } cases[] = {
        {{{2, 1}, {1, 0}}, {2, 1, 0}, {3, 2, 1}},
        {{{0, 1}, {0, 2}, {1, 3}, {2, 3}}, {0, 1, 2, 3}, {1, 2, 2, 5}},
        {{{0, 1}}, {-1, 0}, {-1, -1}, false},
        {{{0, 1}, {1, 2}, {2, 1}, {2, 3}}, {0, -2, -2, -2}, {1, -1, -1, -1}},
    };
    for (const auto& each : cases) {
        graph = std::make_shared<BaseGraph>();
        // Node 0 is made apart, being the one that may refuse processing; the loop then adds as
        // many nodes as the case expects numbers.
        add<Data>()->processable = each.firstCanProcess;
        while (graph->nodes.size() < each.depthFirst.size()) add<Data>();
        for (const auto& [from, to] : each.edges) feed(graph->nodes[from], graph->nodes[to]);
        EXPECT_EQ(ordersOf(*graph, ComputeOrderType::DepthFirst), each.depthFirst);
        EXPECT_EQ(ordersOf(*graph, ComputeOrderType::BreadthFirst), each.breadthFirst);
    }
}

TEST_F(ComputeOrder, AReaderComesAfterTheWritersOfItsParameter) {
    const std::string guid = addParameter("n", "IntParameter");
    // The reader is added first and no edge joins it to the writer, so only the shared GUID can
    // put it second.
    addParameterNode(guid, ParameterAccessor::Get);
    addParameterNode(guid, ParameterAccessor::Set);
    EXPECT_THAT(ordersOf(*graph, ComputeOrderType::DepthFirst), ElementsAre(1, 0));
}

TEST_F(ComputeOrder, BreadthFirstSaturatesAndBoundsItsRecursion) {
    for (NodePtr previous = add<Data>(); graph->nodes.size() < 1100; previous = graph->nodes.back()) {
        const auto next = add<Data>();
        feed(previous, next);
        // The doubled edge makes each order twice the previous one plus 1: 1, 3, 7 and so on. Node
        // 31 of the chain reaches 2^31 - 1, and the rest must stay there instead of overflowing.
        feed(previous, next);
    }
    EXPECT_EQ(ordersOf(*graph, ComputeOrderType::BreadthFirst).back(), INT32_MAX);
    // Now the end of the chain comes first and its order needs the whole chain behind it. That is
    // deeper than the recursion may go, so the node gets -1 and one error is reported; in the
    // original direction there was none.
    std::ranges::reverse(graph->nodes);
    EXPECT_EQ(ordersOf(*graph, ComputeOrderType::BreadthFirst).front(), -1);
    EXPECT_THAT(errors(), ElementsAre("Recursion error while updating compute order"));
}

using Cloning = GraphTest;

/// Gives no copy of itself.
struct Vanishing : Data {
    NodePtr Clone() const override { return nullptr; }
    static void describe(base::TypeBuilder<Vanishing>& type) { type.extends<Data>(); }
};

TEST_F(Cloning, EdgesFindTheCopiesThatTheirNodesGuidsName) {
    // Two sources feed one target; the table says which edges the copied target holds, by the place of each edge's
    // source among the copy's nodes.
    const struct {
        const char* name;
        bool secondEdge = false, sameNodeGuid = false, sameEdgeGuid = false, vanishing = false, removeFirst = false;
        std::vector<std::ptrdiff_t> sources;
    } cases[] = {
        {.name = "plain", .sources = {0}},
        {.name = "two edges", .secondEdge = true, .sources = {0, 1}},
        {.name = "a repeated node GUID names the later node", .sameNodeGuid = true, .sources = {1}},
        {.name = "also beside a node that gives no copy", .sameNodeGuid = true, .vanishing = true, .sources = {1}},
        {.name = "a node that gives no copy", .vanishing = true, .sources = {0}},
        {.name = "a repeated edge GUID names the later edge",
         .secondEdge = true,
         .sameEdgeGuid = true,
         .sources = {1, 1}},
        {.name = "a source outside the graph", .removeFirst = true, .sources = {}},
        {.name = "outside, with its GUID inside", .sameNodeGuid = true, .removeFirst = true, .sources = {0}},
    };
    for (const auto& each : cases) {
        graph = std::make_shared<BaseGraph>();
        const auto first = add<Data>(), second = add<Data>(), target = add<Data>();
        const EdgePtr edge = feed(first, target);
        // Without a second edge this is null and the edge GUIDs are left alone.
        if (const EdgePtr more = each.secondEdge ? feed(second, target) : nullptr; more && each.sameEdgeGuid)
            more->GUID = edge->GUID;
        // Edges in a copy find their nodes by GUID, so the first node's edge now leads to the
        // second node's copy, at place 1.
        if (each.sameNodeGuid) second->GUID = first->GUID;
        if (each.vanishing) add<Vanishing>();
        // The target still holds its edge to the removed node. The others move up, so the second
        // node is then at place 0.
        if (each.removeFirst) graph->RemoveNode(first);

        const GraphPtr clone = graph->Clone();
        const auto copy = std::ranges::find(clone->nodes, target->GUID, &BaseNode::GUID);
        ASSERT_NE(copy, clone->nodes.end()) << each.name;
        std::vector<std::ptrdiff_t> sources;
        // A source missing from the copy would show as the number of its nodes, so an edge into
        // the template cannot pass unnoticed.
        for (const EdgePtr& held : (*copy)->GetInputPort("a")->GetEdges())
            sources.push_back(std::ranges::find(clone->nodes, held->outputNode) - clone->nodes.begin());
        EXPECT_EQ(sources, each.sources) << each.name;
        // Cloning must leave the template's own edge on its own node, even when GUIDs repeat.
        EXPECT_EQ(edge->outputNode, first) << each.name;
    }
}

TEST_F(Cloning, ClonesKeepTheirOwnParametersAndOutliveTheTemplate) {
    const std::string guid = addParameter("n", "IntParameter");
    const auto source = addValue(0);
    link(source, "value", addParameterNode(guid, ParameterAccessor::Set), "input");
    link(addParameterNode(guid, ParameterAccessor::Get), "output", add<Action>(), "a");
    graph->OnGraphEnable();
    const GraphPtr one = graph->Clone(), two = graph->Clone();
    // Node 0 is the source in either copy. With no start node the nodes run in compute order, so
    // the value goes through the writer into the parameter and from the reader to the action.
    dynamic_cast<Data&>(*one->nodes[0]).value = 1;
    dynamic_cast<Data&>(*two->nodes[0]).value = 2;
    one->AddGroup(one->createGroup("shared", {}));

    EXPECT_THAT(run(one), ElementsAre("1"));
    EXPECT_EQ(graph->GetParameterValue("n").as<int>(), 0);
    // Unlike the parameters, the groups are shared: one added to a clone shows up in the template.
    EXPECT_EQ(graph->groups->size(), 1u);
    // The weak pointer is made from the last strong one, which dies at the end of this statement.
    // The clones must not have kept the template alive.
    const std::weak_ptr original = std::exchange(graph, nullptr);
    EXPECT_TRUE(original.expired());
    EXPECT_THAT(run(two), ElementsAre("2"));
    // Running the second clone has not touched the first one's parameter.
    EXPECT_EQ(one->GetParameterValue("n").as<int>(), 1);
}

TEST_F(Cloning, AParameterNodeHearsOfEachChangeInItsOwnGraphOnce) {
    const std::string guid = addParameter("n", "IntParameter");
    const auto node = addParameterNode(guid, ParameterAccessor::Get);
    graph->OnGraphEnable();
    const GraphPtr clone = graph->Clone();
    // Attached after cloning, so that the copy does not carry this handler and each node reports
    // only under its own name.
    node->onParameterChanged += [] { trace.push_back("template"); };
    dynamic_cast<ParameterNode&>(*clone->nodes[0]).onParameterChanged += [] { trace.push_back("clone"); };
    clone->UpdateExposedParameter(guid, 1);
    graph->UpdateExposedParameter(guid, 2);
    EXPECT_THAT(trace, ElementsAre("clone", "template"));
}

TEST_F(Cloning, TheCloneOfADisabledGraphGetsItsEdgesOnceEnabled) {
    const auto action = add<Action>("action");
    then(add<StartNode>(), action);
    feed(addValue(4), action);
    graph->OnGraphEnable();
    graph->OnGraphDisable();
    const GraphPtr clone = graph->Clone();
    EXPECT_EQ(clone->edges.size(), 2u);
    // Even before enabling, the copy's edges are separate from the template's and do not point at
    // its nodes.
    EXPECT_NE(clone->edges[0]->inputNode, graph->edges[0]->inputNode);
    clone->OnGraphEnable();
    EXPECT_THAT(run(clone), ElementsAre("4", "action"));
}

TEST_F(Cloning, EditingAClonesPortsLeavesTheTemplateAlone) {
    const auto relay = add<RelayNode>();
    const auto loop = add<ForLoopNode>();
    const GraphPtr clone = graph->Clone();
    // The relay takes on the type of what is linked to it, here int from the loop's index. The
    // template's relay must keep Value, in its port and in its field, and its loop must gain no
    // edge.
    GraphNodeUtils::connectNode(*clone, clone->nodes[1], "index", clone->nodes[0], "input");
    EXPECT_EQ(clone->nodes[0]->GetInputPort("input")->valueType(), &base::typeOf<int>());
    EXPECT_EQ(relay->GetInputPort("input")->valueType(), &base::typeOf<base::Value>());
    EXPECT_EQ(relay->inputType.type, &base::typeOf<base::Value>());
    EXPECT_THAT(loop->GetAllEdges(), IsEmpty());
}

}  // namespace
}  // namespace Pb::Graph

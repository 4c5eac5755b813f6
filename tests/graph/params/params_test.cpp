/*
 * Exercises exposed parameters, relay nodes and type adapters on a graph supplied by the fixture.
 * The parameter tests change values by name or handle and then read them back, or check what was
 * thrown or logged. The relay tests wire packing and unpacking relays, reorder the graph's edge
 * list, load a stored copy and run it, because the ports of an unpacking relay depend on edges
 * that may be entered later than the ones leaving it. The adapter test registers its own adapter
 * class first and then asks which types connect.
 */
#include "graph/graph_fixture.h"
#include "graph/params/type_adapter.h"

namespace Pb::Graph {
namespace {

using base::typeOf;

using Parameters = GraphTest;

TEST_F(Parameters, TakeOnlyValuesOfTheirKind) {
    const auto number = graph->AddExposedParameter("n", *base::findType("Pb.Graph.IntParameter"), 5);
    const auto text = graph->AddExposedParameter("s", *base::findType("Pb.Graph.StringParameter"), "kept");
    // The 5 given on creation does not show here: the number reads 0, while the text parameter
    // below keeps its initial value.
    EXPECT_EQ(graph->GetParameterValue("n").as<int>(), 0);
    EXPECT_EQ(graph->GetParameterValue("s").toText(), "kept");
    EXPECT_THAT(
        [&] { graph->UpdateExposedParameter(*number, 1.5f); },
        ThrowsMessage<base::InvalidCastError>(HasSubstr("Type mismatch when updating parameter n: from int32")));
    // An empty value is refused for a number but accepted for text, where it reads back as "".
    EXPECT_THROW(graph->UpdateExposedParameter(*number, {}), base::Error);
    graph->UpdateExposedParameter(*text, {});
    EXPECT_EQ(graph->GetParameterValue("s").toText(), "");
    // A type of the wrong family is reported through the log and an empty result, not by an
    // exception.
    EXPECT_FALSE(graph->AddExposedParameter("bad", typeOf<Data>()));
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("the type doesn't inherit from ExposedParameter.")));
}

TEST_F(Parameters, ANodeWithoutItsParameterLeavesTheGraph) {
    // No parameter "gone" was ever added, so the node removes itself from the graph, with an info
    // message and no error.
    addParameterNode("gone", ParameterAccessor::Get);
    EXPECT_THAT(graph->nodes, IsEmpty());
    EXPECT_THAT(infos(), ElementsAre("Property \"gone\" Can't be found !"));
}

TEST_F(Parameters, OldValuesSurviveTheirTextForm) {
    for (const base::Value& value : base::ValueList{true, -7, 0.1f, "say \"hi\"", host::Vec3(1, 2, 3)}) {
        SerializableObject stored(value, *value.type());
        stored.Serialize();
        // Dropping the live value forces Deserialize to rebuild it from the text alone.
        stored.value.reset();
        stored.Deserialize();
        EXPECT_TRUE(stored.value == value) << stored.serializedValue;
    }
}

using Relays = GraphTest;

TEST_F(Relays, UnpackedPortsSurviveStoringWhateverTheOrderOfTheEdges) {
    const auto pack = add<RelayNode>(), unpack = add<RelayNode>(), behind = add<RelayNode>();
    const auto direct = add<Action>(), relayed = add<Action>();
    unpack->unpackOutput = true;
    for (const base::Value& value : base::ValueList{1.5f, 7, "x"}) link(addValue(value), "value", pack, "input");
    link(pack, "output", unpack, "input");
    // Three values went into the pack, so there are ports "0" to "2", and `_Pack` is the fourth.
    EXPECT_EQ(unpack->outputPorts.size(), 4u);
    EXPECT_EQ(unpack->GetPort("output", "_Pack")->portData->sizeInPixel, 10);
    graph->Connect(direct->GetInputPort("a"), unpack->GetPort("output", "1"));
    graph->Connect(behind->GetInputPort("input"), unpack->GetPort("output", "2"));
    link(behind, "output", relayed, "a");
    graph->OnGraphEnable();
    // Port names count from zero: "1" brings the second value, 7, and "2" brings the third, "x",
    // which reaches its action through one more relay.
    EXPECT_THAT(run(graph), ElementsAre("7", "x"));

    // The first four edges fill the pack and join it to the unpacking relay. Moving them behind
    // the other three means that loading meets edges on ports "1" and "2" before there is anything
    // to unpack.
    std::rotate(graph->edges.begin(), graph->edges.begin() + 4, graph->edges.end());
    const GraphPtr loaded = reloaded();
    loaded->OnGraphEnable();
    EXPECT_EQ(loaded->edges.size(), 7u);
    EXPECT_THAT(run(loaded), ElementsAre("7", "x"));
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(Relays, AnUnpackingRelayBehindAChainSurvivesStoringWhateverTheOrderOfTheEdges) {
    const auto pack = add<RelayNode>(), middle = add<RelayNode>(), unpack = add<RelayNode>();
    const auto first = add<Action>(), second = add<Action>();
    unpack->unpackOutput = true;
    for (int i = 0; i < 9; ++i) link(addValue(i), "value", pack, "input");
    link(pack, "output", middle, "input");
    link(middle, "output", unpack, "input");
    graph->Connect(first->GetInputPort("a"), unpack->GetPort("output", "1"));
    graph->Connect(second->GetInputPort("a"), unpack->GetPort("output", "8"));
    then(add<StartNode>(), first);
    then(first, second);
    // Each turn moves one edge from the front to the back, so every rotation is loaded once, both
    // forwards and reversed. The second reverse restores the order on which the next rotation
    // builds.
    for (std::size_t turn = 0; turn < graph->edges.size(); ++turn) {
        std::rotate(graph->edges.begin(), graph->edges.begin() + 1, graph->edges.end());
        const GraphPtr loaded = reloaded();
        loaded->OnGraphEnable();
        EXPECT_EQ(loaded->edges.size(), graph->edges.size()) << turn;
        std::ranges::reverse(graph->edges);
        EXPECT_EQ(reloaded()->edges.size(), graph->edges.size()) << turn;
        std::ranges::reverse(graph->edges);
    }
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(Relays, ALongChainOfThemLoadsInEitherOrderAndAnEditReachesItsFarEnd) {
    // Stored edges, entered only as the graph loads: edits pass every change on along the whole chain.
    const auto store = [&](const NodePtr& from, std::string_view output, const NodePtr& to) {
        graph->edges.push_back(
            SerializableEdge::CreateNewEdge(*graph, to->GetInputPort("input"), from->GetOutputPort(output)));
    };
    NodePtr last = addValue(1.5f);
    // Only the first edge leaves a port called "value"; the later ones leave a relay's "output".
    // The loop stops at 2001 nodes: the value node and 2000 relays.
    for (std::string_view output = "value"; graph->nodes.size() <= 2000; output = "output") {
        const auto relay = add<RelayNode>();
        store(last, output, relay);
        last = relay;
    }
    const auto action = add<Action>();
    graph->edges.push_back(
        SerializableEdge::CreateNewEdge(*graph, action->GetInputPort("a"), last->GetOutputPort("output")));
    then(add<StartNode>(), action);

    // Each edge that is entered must not update the whole chain before or behind it, in either order.
    for (const bool reversed : {false, true}) {
        if (reversed) std::ranges::reverse(graph->edges);
        const GraphPtr loaded = reloaded();
        loaded->OnGraphEnable();
        EXPECT_THAT(run(loaded), ElementsAre("1.5")) << reversed;
        EXPECT_EQ(loaded->edges.size(), graph->edges.size()) << reversed;
    }

    graph = reloaded();
    // Loading made new node objects, so `last` still belongs to the old graph and its twin is
    // found by GUID. Node 0 holds the value, which makes node 1 the first relay.
    const NodePtr first = graph->nodes[1], end = graph->findNode(last->GUID);
    int firstUpdated = 0;
    first->onPortsUpdated += [&](const std::string&) { ++firstUpdated; };
    link(end, "output", add<Action>(), "b");
    EXPECT_GT(firstUpdated, 0);
}

TEST_F(Relays, ARingOfThemEnds) {
    const auto a = add<RelayNode>(), b = add<RelayNode>();
    link(a, "output", b, "input");
    link(b, "output", a, "input");
    // Following relays backwards must stop when it comes round to its start; without that, this
    // call would not return.
    EXPECT_EQ(a->GetNonRelayEdges().size(), 1u);
}

struct Adapter : ITypeAdapter {
    std::vector<TypePair> GetIncompatibleTypes() const override { return {{&typeOf<base::Value>(), &typeOf<bool>()}}; }
    static host::Color gray(float level) { return {level, level, level}; }
    // Two parameters make this unusable as a conversion, which is the first error expected below.
    static int sum(int a, int b) { return a + b; }

    static void describe(base::TypeBuilder<Adapter>& type) {
        type.extends<ITypeAdapter>();
        type.method("gray", &Adapter::gray);
        type.method("sum", &Adapter::sum);
    }
};

using Adapters = GraphTest;

TEST_F(Adapters, DecideWhatConnectsFromTheFirstQuestionOn) {
    base::Module::create("adapters").add<Adapter>();
    EXPECT_FALSE(TypeAdapter::AreIncompatible(typeOf<bool>(), typeOf<base::Value>()));
    EXPECT_FALSE(BaseGraph::TypesAreConnectable(&typeOf<bool>(), &typeOf<base::Value>()));
    // `gray` takes a float and returns a colour, so only that direction connects. Converting 0.5
    // calls it and gives {0.5, 0.5, 0.5}.
    EXPECT_TRUE(BaseGraph::TypesAreConnectable(&typeOf<float>(), &typeOf<host::Color>()));
    EXPECT_FALSE(BaseGraph::TypesAreConnectable(&typeOf<host::Color>(), &typeOf<float>()));
    EXPECT_EQ(TypeAdapter::Convert(0.5f, typeOf<host::Color>()).as<host::Color>(), host::colors::gray);
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("exactly one parameter"), HasSubstr("Missing convertion method")));
}

}  // namespace
}  // namespace Pb::Graph

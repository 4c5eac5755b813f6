/*
 * Checks how nodes build their ports from declared fields and custom behaviours, and how changes
 * travel along edges. Small node classes serve as probes: a test alters a plain member, asks for
 * an update, and the node's behaviour method then describes different ports. An update that finds
 * a change is passed on to connected nodes, which may in turn update their source or drop an edge.
 * The last tests cover how a port holds many edges, how values are pulled through them and how far
 * a search through dependencies goes.
 */
#include "graph/graph_fixture.h"

namespace Pb::Graph {
namespace {

/// Has the ports that a test asks for, and one for each letter of `letters`.
struct Shaped : BaseNode {
    float in = 0;
    std::string letters = "xy";
    std::vector<std::string> identifiers{"a", "b"};
    // Applied only when the port already has an edge, so the type a connection was accepted for
    // can change as soon as it is entered.
    const base::Type* typeOnceConnected = nullptr;

    PortDataList inPorts(const EdgeList& edges) {
        PortDataList ports;
        for (const std::string& each : identifiers)
            ports.push_back(
                makePortData({.identifier = each, .displayType = edges.empty() ? nullptr : typeOnceConnected}));
        return ports;
    }

    // Bound by field type instead of name: it serves `letters` because that is a string. The value
    // "xy" gives two ports, with identifiers "x" and "y".
    PortDataList textPorts(const std::string&, const std::string&, const base::Value& value) {
        PortDataList ports;
        for (const char letter : value.toText()) ports.push_back(makePortData({.identifier = {letter}}));
        return ports;
    }

    static void describe(base::TypeBuilder<Shaped>& type) {
        type.extends<BaseNode>();
        type.field("in", &Shaped::in).mark(InputAttribute{});
        type.field("letters", &Shaped::letters).mark(InputAttribute{});
        type.method("inPorts", &Shaped::inPorts).mark(CustomPortBehaviorAttribute{"in"});
        type.method("textPorts", &Shaped::textPorts)
            .nonPublic()
            .mark(CustomPortTypeBehavior{&base::typeOf<std::string>()});
    }
};

struct Misdeclared : Data {
    // Takes no arguments and returns a number, so it fits neither kind of behaviour, and "missing"
    // names no field. Both marks must therefore fail to bind.
    int wrong() { return 0; }

    static void describe(base::TypeBuilder<Misdeclared>& type) {
        type.extends<Data>();
        type.method("wrong", &Misdeclared::wrong)
            .nonPublic()
            .mark(CustomPortBehaviorAttribute{"missing"})
            .mark(CustomPortTypeBehavior{&base::typeOf<float>()});
    }
};

/// Names its output `label`, and describes it anew only when the label changes.
struct Labelled : BaseNode {
    float out = 0;
    std::string label = "old";

    PortDataList outPorts(const EdgeList&) {
        const PortPtr port = GetOutputPort("out");
        // Returning the same data object tells the update that nothing changed. On the first call
        // there is no port yet, hence the null check.
        if (port && port->portData->displayName == label) return {port->portData};
        return {makePortData({.displayName = label, .acceptMultipleEdges = true})};
    }

    static void describe(base::TypeBuilder<Labelled>& type) {
        type.extends<BaseNode>();
        type.field("out", &Labelled::out).mark(OutputAttribute{});
        type.method("outPorts", &Labelled::outPorts).mark(CustomPortBehaviorAttribute{"out"});
    }
};

/// Names its input after its source. With `refuse`, the input takes text, which its edge cannot bring.
struct Follower : BaseNode {
    float in = 0;
    bool refuse = false;

    PortDataList inPorts(const EdgeList& edges) {
        if (refuse) return {makePortData({.displayType = &base::typeOf<std::string>()})};
        // Makes a new data object on every call, so each update counts as a change even when the
        // name is the same.
        return {makePortData({.displayName = edges.empty() ? "" : edges.front()->outputPort->portData->displayName})};
    }

    static void describe(base::TypeBuilder<Follower>& type) {
        type.extends<BaseNode>();
        type.field("in", &Follower::in).mark(InputAttribute{});
        type.method("inPorts", &Follower::inPorts).mark(CustomPortBehaviorAttribute{"in"});
    }
};

std::vector<std::string> inputsOf(const BaseNode& node) {
    std::vector<std::string> names;
    // A port reads as its field followed by its identifier, so field "in" with identifier "a"
    // gives "ina".
    for (const PortPtr& port : node.inputPorts) names.push_back(port->fieldName + port->portData->identifier);
    return names;
}

using Ports = GraphTest;

TEST_F(Ports, ComeInReverseDeclarationOrderDerivedClassFirst) {
    EXPECT_THAT(inputsOf(*add<Action>()), ElementsAre("a", "b", "executed"));
}

TEST_F(Ports, FollowTheirBehaviourAndKeepTheirEdges) {
    const auto node = add<Shaped>();
    EXPECT_THAT(inputsOf(*node), ElementsAre("lettersx", "lettersy", "ina", "inb"));
    const EdgePtr edge = link(add<Data>(), "value", node, "in");
    node->letters = "zx";
    node->identifiers = {"b", "a"};
    EXPECT_TRUE(node->UpdateAllPorts());
    // Within each field the new order holds, z before x and b before a, but the ports of one field
    // need not stay side by side: "lettersx" now comes last.
    EXPECT_THAT(inputsOf(*node), ElementsAre("lettersz", "inb", "ina", "lettersx"));
    // The port with identifier "a" outlives the update, so it keeps its edge although it has moved
    // behind "b".
    EXPECT_THAT(node->GetPort("in", "a")->GetEdges(), ElementsAre(edge));
}

TEST_F(Ports, AnEdgeThatTheInputRefusesEntersNeitherSide) {
    const auto source = add<Data>();
    const auto node = add<Shaped>();
    // With no edge the input has no special type, so the connection is let in at first. Entering
    // it makes the input ask for text, and the edge must then be taken back out of the graph and
    // the source alike.
    node->typeOnceConnected = &base::typeOf<std::string>();
    link(source, "value", node, "in");
    EXPECT_THAT(graph->edges, IsEmpty());
    EXPECT_THAT(source->GetAllEdges(), IsEmpty());
}

TEST_F(Ports, AnUpdateThatDisconnectsOnItsWayStillReachesEveryNeighbour) {
    const auto source = add<Labelled>();
    const auto kept = add<Follower>(), refusing = add<Follower>();
    link(source, "out", kept, "in");
    link(source, "out", refusing, "in");
    // Set after linking, so that the refusal first shows during the update that `source` starts
    // below.
    refusing->refuse = true;
    source->label = "new";
    // The refusing neighbour comes first, and losing its edge updates the source again in the midst of this update.
    EXPECT_TRUE(source->UpdatePortsForField("out"));
    EXPECT_THAT(refusing->GetAllEdges(), IsEmpty());
    EXPECT_EQ(kept->GetInputPort("in")->portData->displayName, "new");
}

TEST_F(Ports, AChangeIsPassedOnEvenWhenThePortsReadAsBefore) {
    const auto source = add<Labelled>();
    const auto follower = add<Follower>();
    link(source, "out", follower, "in");
    std::vector<std::string> heard;
    source->onPortsUpdated += [&](const std::string& field) { heard.push_back(field); };
    // Nothing is updated yet: the source goes on offering "old" until something asks it to
    // describe its port again.
    source->label = "new";

    // The follower describes its port anew, just as it was: a change all the same, so the source is asked again.
    EXPECT_TRUE(follower->UpdatePortsForField("in"));
    EXPECT_THAT(heard, ElementsAre("out"));
    EXPECT_EQ(source->GetOutputPort("out")->portData->displayName, "new");
}

TEST_F(Ports, BehavioursThatCannotBeBoundAreReportedAndLeavePlainPorts) {
    EXPECT_THAT(inputsOf(*add<Misdeclared>()), ElementsAre("a", "b"));
    // Each of the two marks is reported, and the plain ports remain. The wildcard accepts any text
    // for the third message, but there must be exactly four.
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("cannot be converted to the required delegate format"),
                                      "Invalid field name for custom port behavior: int32 wrong(), missing", testing::_,
                                      HasSubstr("Cannot convert method int32 wrong()")));
}

TEST_F(Ports, AManyEdgedPortHoldsEachEdgeOnce) {
    const auto target = add<Data>();
    EdgeList edges;
    while (edges.size() < 100) edges.push_back(feed(add<Data>(), target));
    // Both edges are already held, so entering them again adds nothing. After one is disconnected,
    // 100 - 1 = 99 remain; a second entry for edge 70 would still be found here.
    target->OnEdgeConnected(edges[3]);
    target->OnEdgeConnected(edges[70]);
    graph->Disconnect(edges[70]);
    const PortPtr port = target->GetInputPort("a");
    EXPECT_EQ(port->GetEdges().size(), 99u);
    EXPECT_THAT(port->GetEdges(), Not(Contains(edges[70])));
    target->OnEdgeConnected(edges[70]);
    EXPECT_EQ(port->GetEdges().back(), edges[70]);
}

TEST_F(Ports, PullsReadTheFirstEdgeAndNeverConvert) {
    const auto node = add<Data>();
    feed(addValue(1.5f), node);
    feed(addValue(2), node);
    feed(addValue(2.5f), node);
    float real = 0;
    double wide = 9;
    node->TryGetInputValue("a", real);
    // The first edge brings a float. It is not widened to double, so `wide` keeps its 9.
    node->TryGetInputValue("a", wide);
    EXPECT_EQ(real, 1.5f);
    EXPECT_EQ(wide, 9);
    std::vector<float> all;
    for (const float value : node->TryGetAllInputValues<float>("a")) all.push_back(value);
    // Here the int 2 is not converted either, but it keeps its place as 0 instead of being
    // skipped.
    EXPECT_THAT(all, ElementsAre(1.5f, 0, 2.5f));
    EXPECT_THROW(node->TryGetInputValue("value", real), base::NullReferenceError);
}

TEST_F(Ports, TheDependencySearchGivesUpOnARing) {
    const auto a = add<Data>(), b = add<Data>();
    feed(a, b);
    feed(b, a);
    int examined = 0;
    // The predicate counts its calls and never matches. On a ring the search would go round for
    // good, so it ends after examining 2000 nodes, repeats included.
    EXPECT_FALSE(a->FindInDependencies([&](BaseNode&) { return ++examined < 0; }));
    EXPECT_EQ(examined, 2000);
    EXPECT_EQ(a->FindInDependencies([&](BaseNode& node) { return &node == b.get(); }), b);
}

}  // namespace
}  // namespace Pb::Graph

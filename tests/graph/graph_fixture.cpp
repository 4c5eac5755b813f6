/*
 * Describes the test nodes to the type system and implements the helpers with which tests build
 * and run graphs. The port names given here are the ones that link() and its shorthands look up,
 * so renaming one breaks the tests that use it.
 */
#include "graph/graph_fixture.h"

#include "graph/types.h"

namespace Pb::Graph {

void Data::describe(base::TypeBuilder<Data>& type) {
    type.extends<BaseNode>();
    type.field("b", &Data::b).mark(InputAttribute{});
    // The flag lets "a" hold several edges. Port "b" goes without it: a second link there replaces
    // the first.
    type.field("a", &Data::a).mark(InputAttribute{"A", true});
    type.field("value", &Data::value).mark(OutputAttribute{});
}

void Action::Process() {
    base::Value pulled;
    // With nothing linked to "a" the value stays empty and only the node's name, if it has one, is
    // traced. The value comes before the name, since onProcessed fires after Process.
    TryGetInputValue("a", pulled);
    if (!pulled.empty()) trace.push_back(pulled.toText());
}

void Action::describe(base::TypeBuilder<Action>& type) {
    type.extends<LinearConditionalNode>();
    type.field("b", &Action::b).mark(InputAttribute{});
    type.field("a", &Action::a).mark(InputAttribute{});
}

void Wait::describe(base::TypeBuilder<Wait>& type) { type.extends<WaitableNode>(); }

GraphTest::GraphTest() {
    // The graph's own types come before the test nodes, which extend them. The constructor runs
    // for every test, so the module is added through once().
    ovix::graph::registerTypes();
    base::Module::once("test nodes", [](base::Module& module) { module.add<Data, Action, Wait>(); });
}

std::shared_ptr<Data> GraphTest::addValue(base::Value value) {
    const auto node = add<Data>();
    node->value = std::move(value);
    return node;
}

std::string GraphTest::addParameter(const std::string& name, const std::string& className) {
    // The class name is given without its namespace, as in "IntParameter". The result is the GUID
    // that parameter nodes refer to, not the name.
    return graph->AddExposedParameter(name, base::deref(base::findType("Pb.Graph." + className))).value();
}

std::shared_ptr<ParameterNode> GraphTest::addParameterNode(const std::string& guid, ParameterAccessor accessor) {
    const auto node = BaseNode::CreateFromType<ParameterNode>();
    // GUID and accessor are set before the node joins the graph, so the graph never holds it
    // without its parameter.
    node->parameterGUID = guid;
    node->accessor = accessor;
    graph->AddNode(node);
    return node;
}

EdgePtr GraphTest::link(const NodePtr& from, std::string_view output, const NodePtr& to, std::string_view input) {
    return GraphNodeUtils::connectNode(*graph, from, output, to, input);
}

std::shared_ptr<ConditionalProcessor> GraphTest::processorFor(const GraphPtr& graph) {
    return BaseGraphProcessor::create<ConditionalProcessor>(graph);
}

std::vector<std::string> GraphTest::run(const GraphPtr& graph) {
    trace.clear();
    processorFor(graph)->Run();
    // Hands the entries over and leaves the trace empty, so what nodes report after the run can be
    // checked by itself.
    return std::exchange(trace, {});
}

}  // namespace Pb::Graph

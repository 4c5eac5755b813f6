/*
 * Connects a node to one parameter of its graph, found by guid. Enable looks the parameter up,
 * subscribes to the graph's change event and notifies its own listeners. Process then writes the
 * input to the parameter through the graph, or copies the parameter's value to the output.
 */
#include "graph/params/parameter_node.h"

#include <list>

#include "graph/model/base_graph.h"
#include "graph/params/exposed_parameter.h"
#include "host/app/log.h"

namespace Pb::Graph {

void describe(base::TypeBuilder<ParameterAccessor>& type) { OVIX_VALUES(type, ParameterAccessor, Get, Set); }

void ParameterNode::rebindClones(BaseGraph& clone) {
    std::list<ParameterNode*> waiting;
    for (const NodePtr& each : clone.nodes) {
        auto* node = dynamic_cast<ParameterNode*>(each.get());
        if (!node) continue;
        // Without a counterpart in the clone, the node keeps the parameter it had.
        if (ParameterPtr own = clone.GetExposedParameterFromGUID(node->parameterGUID))
            node->_parameter = std::move(own);
        waiting.push_back(node);
    }
    // Nodes subscribe in list order, so the search nearly always ends at the first one waiting.
    std::exchange(clone.onExposedParameterModified, {}).forEach([&](const Subscription& handler) {
        // A cloned node still holds the template's subscription, and equality with it tells which
        // handler to replace. A handler that matches no node is added back unchanged, so the order
        // of calls stays the same.
        const auto heir = std::ranges::find(waiting, handler, &ParameterNode::_subscription);
        if (heir == waiting.end()) return clone.onExposedParameterModified.add(handler);
        clone.onExposedParameterModified.add((*heir)->subscriptionTo(clone));
        // Each node takes over one handler at most; a second equal one goes to the next node
        // waiting.
        waiting.erase(heir);
    });
}

void ParameterNode::Enable() {
    const GraphPtr graph = getGraph();
    loadParameter(base::deref(graph, "node's graph"));
    // Enabling the node again in the same graph must not subscribe it twice, or one change would
    // be reported twice.
    if (_subscribedGraph.lock() != graph) graph->onExposedParameterModified += subscriptionTo(*graph);
    onParameterChanged();
}

void ParameterNode::loadParameter(BaseGraph& graph) {
    _parameter = graph.GetExposedParameterFromGUID(parameterGUID);
    if (!_parameter) {
        host::logInfo("Property \"" + parameterGUID + "\" Can't be found !");
        return graph.RemoveNode(base::shared(*this));
    }
    output = _parameter->value();
}

const ParameterNode::Subscription& ParameterNode::subscriptionTo(BaseGraph& graph) {
    _subscribedGraph = base::shared(graph);
    // The weak pointer keeps the graph's event from owning the node. The stored copy is what
    // rebindClones later searches for.
    return _subscription = Subscription(std::weak_ptr(base::shared(*this)), &ParameterNode::OnParamChanged);
}

void ParameterNode::OnParamChanged(const ParameterPtr& modifiedParam) {
    // Two parameters are compared by guid, so another object with the same guid counts as a match.
    // If either is null, both must be.
    if (modifiedParam && _parameter ? *modifiedParam == *_parameter : modifiedParam == _parameter) onParameterChanged();
}

void ParameterNode::Process() {
    if (accessor == ParameterAccessor::Set) {
        TryGetInputValue("input", input);
        base::deref(getGraph(), "node's graph")
            .UpdateExposedParameter(base::deref(_parameter, "parameter").guid, input);
    } else {
        output = base::deref(_parameter, "parameter").value();
    }
}

PortDataList ParameterNode::portFor(ParameterAccessor wanted, std::string identifier) const {
    // A Get node therefore has no input port, and a Set node no output port.
    if (accessor != wanted) return {};
    // Until a parameter is loaded the port has the general value type. Only the output of a Get
    // node takes several edges.
    return {makePortData({.identifier = std::move(identifier),
                          .displayName = "Value",
                          .displayType = _parameter ? _parameter->GetValueType() : &base::typeOf<base::Value>(),
                          .acceptMultipleEdges = accessor == ParameterAccessor::Get})};
}

void ParameterNode::describe(base::TypeBuilder<ParameterNode>& type) {
    type.extends<BaseNode>();
    type.field("input", &ParameterNode::input).mark(InputAttribute{});
    type.field("output", &ParameterNode::output).mark(OutputAttribute{});
    OVIX_FIELDS(type, ParameterNode, parameterGUID, accessor);
    type.method("describeInput", &ParameterNode::describeInput).nonPublic().mark(CustomPortBehaviorAttribute{"input"});
    type.method("describeOutput", &ParameterNode::describeOutput)
        .nonPublic()
        .mark(CustomPortBehaviorAttribute{"output"});
}

}  // namespace Pb::Graph

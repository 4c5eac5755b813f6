#pragma once

#include "graph/model/base_node.h"

namespace Pb::Graph {

enum class ParameterAccessor : std::int32_t { Get = 0, Set = 1 };
void describe(base::TypeBuilder<ParameterAccessor>& type);

/// Reads or writes a parameter of its graph. It leaves the graph when it is initialised and that parameter is missing.
class ParameterNode : public BaseNode {
public:
    /// Moves the parameter nodes of a fresh clone, and their subscriptions, from the template's parameters to its own.
    static void rebindClones(BaseGraph& clone);

    std::string name() const override { return "Parameter"; }
    const ParameterPtr& parameter() const { return _parameter; }
    void TryGetOutputValue(NodePort&, NodePort&, ValueSink value) override { value.offer(output); }

    static void describe(base::TypeBuilder<ParameterNode>& type);

    base::Value input;
    base::Value output;
    std::string parameterGUID;
    ParameterAccessor accessor = ParameterAccessor::Get;
    base::Multicast<> onParameterChanged;

protected:
    void Enable() override;
    void Process() override;

private:
    using Subscription = base::Delegate<void(const ParameterPtr&)>;

    void loadParameter(BaseGraph& graph);
    /// Makes the one subscription that this node is to have in the graph.
    const Subscription& subscriptionTo(BaseGraph& graph);
    void OnParamChanged(const ParameterPtr& modifiedParam);

    PortDataList describeInput(const EdgeList&) const { return portFor(ParameterAccessor::Set, "input"); }
    PortDataList describeOutput(const EdgeList&) const { return portFor(ParameterAccessor::Get, "output"); }
    PortDataList portFor(ParameterAccessor wanted, std::string identifier) const;

    ParameterPtr _parameter;
    Subscription _subscription;
    std::weak_ptr<BaseGraph> _subscribedGraph;
};

}  // namespace Pb::Graph

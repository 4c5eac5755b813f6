/*
 * Finds, wires and copies the ports on one side of a node. Lookups walk `ports` in order, so the
 * first match wins. An edge finds its port through the field name and identifier it stores for its
 * end at this node, and a copied side keeps the source's edges until `updateReference` swaps them.
 */
#include "graph/ports/node_port_container.h"

#include "graph/model/serializable_edge.h"
#include "host/app/log.h"

namespace Pb::Graph {

PortPtr NodePortContainer::find(std::string_view fieldName) const {
    for (const PortPtr& port : ports)
        if (port->fieldName == fieldName) return port;
    return nullptr;
}

PortPtr NodePortContainer::find(std::string_view fieldName, std::string_view identifier) const {
    for (const PortPtr& port : ports)
        if (port->fieldName == fieldName && port->portData->identifier == identifier) return port;
    return nullptr;
}

PortList NodePortContainer::portsOf(std::string_view fieldName) const {
    PortList found;
    for (const PortPtr& port : ports)
        if (port->fieldName == fieldName) found.push_back(port);
    return found;
}

EdgeList NodePortContainer::edgesOf(std::string_view fieldName) const {
    EdgeList edges;
    for (const PortPtr& port : portsOf(fieldName)) std::ranges::move(port->GetEdges(), std::back_inserter(edges));
    return edges;
}

// Only living edges count: a port whose edges have all been destroyed is passed over here, though
// its `connected()` may still answer true.
bool NodePortContainer::anyConnected(std::string_view fieldName) const {
    return std::ranges::any_of(
        ports, [&](const PortPtr& port) { return port->fieldName == fieldName && port->hasLiveEdges(); });
}

void NodePortContainer::Add(const EdgePtr& edge) {
    const PortPtr port = base::deref(edge, "edge").inputNode.get() == _node
                             ? find(edge->inputFieldName, edge->inputPortIdentifier)
                             : find(edge->outputFieldName, edge->outputPortIdentifier);
    if (port)
        port->Add(edge);
    else
        host::logError("The edge can't be properly connected because it's ports can't be found");
}

// Asks each port in turn, so the names stored in the edge play no part, unlike in `Add`.
void NodePortContainer::Remove(const EdgePtr& edge) {
    for (const PortPtr& port : ports) port->Remove(edge);
}

void NodePortContainer::CopyFrom(const NodePortContainer& other) {
    ports.reserve(ports.size() + other.size());
    // The count is taken before the first append, so the loop ends even when `other` is this
    // container. Each clone still has the source's owner until `setOwner`.
    for (std::size_t i = 0, count = other.size(); i < count; ++i)
        ports.emplace_back(other.ports[i]->Clone())->setOwner(*_node);
}

void NodePortContainer::updateReference(const BaseGraph& graph, BaseNode& node) {
    for (const PortPtr& port : ports) port->updateReference(graph, node);
}

void NodePortContainer::updateReference(BaseNode& node, const EdgeFinder& find) {
    for (const PortPtr& port : ports) port->updateReference(node, find);
}

}  // namespace Pb::Graph

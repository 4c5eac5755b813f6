// The operations of BaseNode that keep the ports of a field in step with its custom behaviour.

#include <set>

#include "graph/model/base_graph.h"

namespace Pb::Graph {
namespace {

struct PortUpdate {
    std::vector<std::string> fieldNames;
    NodePtr node;

    friend auto operator<=>(const PortUpdate&, const PortUpdate&) = default;
};

PortDataList askBehavior(BaseNode& node, const NodeFieldInformation& field) {
    if (field.behavior) return field.behavior(node, node.ports(field.input).edgesOf(field.fieldName));
    const auto& behavior = node.layout().customPortTypeBehaviorMap.at(&field.valueType());
    return behavior(node, field.fieldName, field.name, field.info->get(base::viewOf(node)));
}

struct Change {
    bool changed = false;
    bool reshaped = false;
};

/// Adds the described port, or brings the existing one in line.
Change applyDescription(BaseNode& node, const NodeFieldInformation& field, const PortDataPtr& description) {
    if (!base::deref(description, "port data").displayType) description->displayType = &field.valueType();
    const PortPtr port = node.ports(field.input).find(field.fieldName, description->identifier);
    if (!port) {
        node.AddPort(field.input, field.fieldName, description);
        return {.changed = true, .reshaped = true};
    }
    if (!BaseGraph::TypesAreConnectable(port->portData->displayType, description->displayType)) {
        for (const EdgePtr& edge : port->GetEdges()) base::deref(node.getGraph(), "node's graph").Disconnect(edge);
    }
    if (port->portData == description) return {};
    const bool reshaped = !port->portData->Equals(*description);
    port->portData->CopyFrom(*description);
    return {.changed = true, .reshaped = reshaped};
}

/// Leaves the field with just the described ports, in that order, without moving those of other fields. Answers whether
/// any port went.
bool keepDescribedPorts(PortList& ports, const std::string& fieldName, const PortDataList& descriptions) {
    const auto place = [&](const PortPtr& port) {
        return std::ranges::find(descriptions, port->portData->identifier, &PortData::identifier);
    };
    const auto ofField = [&](const PortPtr& port) { return port->fieldName == fieldName; };
    const bool removed =
        std::erase_if(ports, [&](const PortPtr& port) { return ofField(port) && place(port) == descriptions.end(); });

    PortList ordered;
    std::ranges::copy_if(ports, std::back_inserter(ordered), ofField);
    std::ranges::stable_sort(ordered, {}, place);
    auto next = ordered.begin();
    for (PortPtr& port : ports)
        if (ofField(port)) port = *next++;
    return removed;
}

/// The update that a change next door calls for. `origin` started it all, and judges which fields take part.
PortUpdate updateOfNeighbour(const BaseNode& origin, const NodePtr& neighbour) {
    PortUpdate update{.node = neighbour};
    for (const auto& [name, field] : base::deref(neighbour, "node").nodeFields())
        if (origin.HasCustomBehavior(field)) update.fieldNames.push_back(name);
    return update;
}

}  // namespace

bool BaseNode::UpdatePortsForFieldLocal(const std::string& fieldName, bool sendPortUpdatedEvent) {
    return updateFieldPorts(fieldName, sendPortUpdatedEvent).changed;
}

BaseNode::PortChange BaseNode::updateFieldPorts(const std::string& fieldName, bool sendPortUpdatedEvent) {
    const NodeFieldInformation* field = nodeFields().find(fieldName);
    if (!field || !HasCustomBehavior(*field)) return {};

    const PortDataList descriptions = askBehavior(*this, *field);
    PortChange change;
    for (const PortDataPtr& description : descriptions) {
        const auto [changed, reshaped] = applyDescription(*this, *field, description);
        change |= {changed, reshaped};
    }
    if (keepDescribedPorts(ports(field->input).ports, field->fieldName, descriptions))
        change.changed = change.reshaped = true;
    if (sendPortUpdatedEvent) onPortsUpdated(field->fieldName);
    return change;
}

bool BaseNode::UpdatePortsForField(const std::string& fieldName, bool sendPortUpdatedEvent) {
    // Local, since an update can disconnect edges and so start another on the same node.
    std::vector<PortUpdate> fieldsToUpdate{{{fieldName}, base::shared(*this)}};
    std::set<PortUpdate> updatedFields;
    // While the graph initialises, every node builds its ports and each edge entered updates both its ends anyway,
    // and passing every change on would walk a whole network of relays at each edge. Only changes that give a
    // neighbour something new travel then: ports that came, went or read differently, and those of a node that the
    // neighbour looks through.
    const GraphPtr graph = getGraph();
    const bool passEveryChange = !graph || !graph->isInitializing();
    bool changed = false;
    while (!fieldsToUpdate.empty()) {
        const auto [update, isNew] = updatedFields.insert(std::move(fieldsToUpdate.back()));
        fieldsToUpdate.pop_back();
        if (!isNew) continue;
        BaseNode& node = *update->node;
        for (const std::string& name : update->fieldNames) {
            const PortChange change = node.updateFieldPorts(name, sendPortUpdatedEvent);
            changed |= change.changed;
            if (!change.changed) continue;
            const bool input = node.IsFieldInput(name);
            for (const EdgePtr& edge : node.ports(input).edgesOf(name)) {
                const NodePtr& neighbour = input ? edge->outputNode : edge->inputNode;
                if (passEveryChange || change.reshaped || base::deref(neighbour, "node").SeesThrough(node))
                    fieldsToUpdate.push_back(updateOfNeighbour(*this, neighbour));
            }
        }
    }
    return changed;
}

bool BaseNode::UpdateAllPorts() { return updateEachField(&BaseNode::UpdatePortsForField); }

bool BaseNode::UpdateAllPortsLocal() { return updateEachField(&BaseNode::UpdatePortsForFieldLocal); }

bool BaseNode::updateEachField(bool (BaseNode::*update)(const std::string&, bool)) {
    if (!layout().hasAnyBehavior()) return false;
    bool changed = false;
    for (const base::Field* field : orderedPortFields()) changed |= (this->*update)(field->name, true);
    return changed;
}

}  // namespace Pb::Graph

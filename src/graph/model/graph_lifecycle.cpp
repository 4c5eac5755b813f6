// The operations of BaseGraph around storing, loading, enabling and cloning.

#include <unordered_set>

#include "base/scope_exit.h"
#include "graph/model/address_places.h"
#include "graph/model/base_graph.h"
#include "graph/params/exposed_parameter.h"
#include "graph/params/parameter_node.h"
#include "host/app/log.h"

namespace Pb::Graph {
namespace {

/// The places of the copies, which stand in for their GUIDs as long as those are unique.
struct Copies {
    AddressPlaces places;
    bool unique = false;
};

Copies cloneNodes(const BaseGraph& from, BaseGraph& to) {
    Copies copies{AddressPlaces(from.nodes.size())};
    to.nodes.reserve(from.nodes.size());
    to.nodesPerGUID.reserve(from.nodes.size());
    std::size_t copied = 0;
    for (const NodePtr& node : from.nodes) {
        if (!node) continue;
        ++copied;
        const NodePtr& copy = to.nodesPerGUID[node->GUID] = node->Clone();
        if (!copy) continue;
        copies.places.add(node.get(), to.nodes.size());
        to.nodes.push_back(copy);
    }
    // Counted over every template node, since one that gives no copy still takes its GUID in the map.
    copies.unique = to.nodesPerGUID.size() == copied;
    return copies;
}

/// The copy of an edge's end, as the copy's `findNode` would give it.
NodePtr copiedEnd(const BaseGraph& copy, const Copies& nodes, const std::string& storedGuid, const NodePtr& held) {
    if (nodes.unique && held && (storedGuid.empty() || storedGuid == held->GUID)) {
        if (const auto place = nodes.places.find(held.get())) return copy.nodes[*place];
    }
    if (!storedGuid.empty()) return copy.findNode(storedGuid);
    return held ? copy.findNode(held->GUID) : nullptr;
}

/// Whether an end of the edge is a node of `graph` that has no ports at all, as in a graph that has been disabled.
bool awaitsPorts(const BaseGraph& graph, const SerializableEdge& edge) {
    const auto isBare = [&](const NodePtr& node) {
        return node && graph.findNode(node->GUID) == node && node->inputPorts.empty() && node->outputPorts.empty();
    };
    return isBare(edge.inputNode) || isBare(edge.outputNode);
}

/// An edge that finds no ports in the copy is left out, since it would lead back into the template; unless the copy's
/// nodes have none yet, when it keeps no ports, and enabling the copy enters it.
Copies cloneEdges(const BaseGraph& from, const GraphPtr& to, const Copies& nodes) {
    Copies copies{AddressPlaces(from.edges.size())};
    to->edges.reserve(from.edges.size());
    to->edgesPerGUID.reserve(from.edges.size());
    for (const EdgePtr& edge : from.edges) {
        if (!edge) continue;
        const EdgePtr copy = edge->Clone();
        copy->setOwner(to);
        if (!copy->bindEnds(copiedEnd(*to, nodes, copy->inputNodeGUID, copy->inputNode),
                            copiedEnd(*to, nodes, copy->outputNodeGUID, copy->outputNode))) {
            if (!awaitsPorts(*to, *copy)) continue;
            copy->inputPort = copy->outputPort = nullptr;
        }
        // The ports find the copy by the GUID of the edge they hold.
        if (copy->GUID == edge->GUID) copies.places.add(edge.get(), to->edges.size());
        to->edges.push_back(copy);
        to->edgesPerGUID[copy->GUID] = copy;
    }
    copies.unique = to->edgesPerGUID.size() == to->edges.size();
    return copies;
}

}  // namespace

void BaseGraph::OnBeforeSerialize() {
    std::erase(*stackNodes, nullptr);
    std::erase(nodes, nullptr);
    forEachNode(&BaseNode::OnPreSerialize);
    OnPreSerialize();
}

void BaseGraph::OnAfterDeserialize() {
    edgesPerGUID.clear();
    nodesPerGUID.clear();
    forEachNode(&BaseNode::OnPostDeserialize);
    Deserialize();
    OnPostDeserialize();
}

void BaseGraph::Deserialize() {
    forEachNode(&BaseNode::DisableInternal);
    MigrateGraphIfNeeded();
    InitializeGraphElements();
}

void BaseGraph::OnGraphEnable() {
    if (_isEnabled) return;
    MigrateGraphIfNeeded();
    InitializeGraphElements();
    takeEdges([](const SerializableEdge& edge) {
        return !edge.inputNode || !edge.outputNode || edge.outputFieldName.empty();
    });
    std::erase(nodes, nullptr);
    UpdateComputeOrder(ComputeOrderType::DepthFirst);
    _isEnabled = true;
}

void BaseGraph::OnGraphDisable() {
    _isEnabled = false;
    forEachNode(&BaseNode::DisableInternal);
}

void BaseGraph::MigrateGraphIfNeeded() {
    if (serializedNodes.empty()) return;
    nodes.clear();
    nodesPerGUID.clear();
    for (const JsonElement& element : std::exchange(serializedNodes, {}))
        if (NodePtr node = JsonSerializer::DeserializeNode(element)) nodes.push_back(std::move(node));

    exposedParameters.clear();
    for (const ParameterPtr& old : std::vector(serializedParameterList)) {
        if (!old) continue;
        if (ParameterPtr migrated = old->Migrate()) {
            exposedParameters.push_back(std::move(migrated));
        } else {
            host::logError("Can't migrate parameter of type " + old->type +
                           ", please create an Exposed Parameter class that implements this type.");
        }
    }
}

void BaseGraph::InitializeGraphElements() {
    const bool wasInitializing = std::exchange(_isInitializing, true);
    const base::ScopeExit restore([this, wasInitializing] { _isInitializing = wasInitializing; });
    std::erase(nodes, nullptr);
    std::erase(exposedParameters, nullptr);
    std::erase(edges, nullptr);
    nodesPerGUID.reserve(nodes.size());
    edgesPerGUID.reserve(edges.size());

    forEachNode([this](BaseNode& node) {
        nodesPerGUID[node.GUID] = base::shared(node);
        node.Initialize(*this);
    });

    EdgeList pending = edges;
    for (const EdgePtr& edge : pending) {
        edge->_disconnected = false;
        edge->setOwner(base::shared(*this));
        edgesPerGUID[edge->GUID] = edge;
    }
    // Entering one edge can bring the port of another into being, as it does for a relay that unpacks.
    for (std::size_t before = SIZE_MAX; pending.size() < before;) {
        before = pending.size();
        enterBindableEdges(pending);
    }

    std::unordered_set<const SerializableEdge*> unbound;
    for (const EdgePtr& edge : pending) unbound.insert(edge.get());
    for (const EdgePtr& edge : takeEdges([&](const SerializableEdge& each) { return unbound.contains(&each); })) {
        onGraphChanges({.removedEdge = edge});
        leavePorts(edge);
    }
}

void BaseGraph::enterBindableEdges(EdgeList& pending) {
    for (const EdgePtr& edge : std::exchange(pending, {})) {
        if (edge->_disconnected) continue;
        if (edge->updateNodeInfo())
            enterEdge(edge);
        else
            pending.push_back(edge);
    }
}

GraphPtr BaseGraph::Clone() const {
    const GraphPtr copy = memberwiseCopy(*this);
    const GraphMemory::Use use(*copy->_memory);
    copy->nodes.clear();
    copy->nodesPerGUID.clear();
    copy->edges.clear();
    copy->edgesPerGUID.clear();

    const Copies nodes = cloneNodes(*this, *copy);
    const Copies edges = cloneEdges(*this, copy, nodes);
    const EdgeFinder copiedEdge = [&](const SerializableEdge& edge) -> EdgePtr {
        if (edges.unique) {
            if (const auto place = edges.places.find(&edge)) return copy->edges[*place];
        }
        const auto found = copy->edgesPerGUID.find(edge.GUID);
        return found != copy->edgesPerGUID.end() ? found->second : nullptr;
    };
    for (const NodePtr& node : copy->nodes) node->updateReference(*copy, copiedEdge);
    for (ParameterPtr& parameter : copy->exposedParameters)
        if (parameter) parameter = parameter->Clone();
    ParameterNode::rebindClones(*copy);
    return copy;
}

}  // namespace Pb::Graph

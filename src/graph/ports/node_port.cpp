/*
 * Implements a port: it tracks the edges attached to it and passes values from the node at one end
 * to the port at the other. The port refers to its node and edges weakly, so reads skip edges that
 * are gone and owner() throws once the node is. Edges sit in a list, with an index beside it that
 * holds() builds once the list is long. After a clone, updateReference must point the copy at its
 * new node and edges.
 */
#include "graph/ports/node_port.h"

#include "graph/model/base_graph.h"

namespace Pb::Graph {
namespace {

// With fewer held entries than this, holds() scans the list. At 32 it builds the index if there is
// none and uses that.
constexpr std::size_t indexedFrom = 32;

/// Compares without locking.
auto is(const EdgePtr& edge) {
    // By the share, not the address, which a new edge may have taken over from one that is gone.
    return
        [&edge](const PortEdges::Held& held) { return !held.weak.owner_before(edge) && !edge.owner_before(held.weak); };
}

}  // namespace

NodePort::NodePort(BaseNode& owner, std::string fieldName, PortDataPtr portData)
    : fieldName(std::move(fieldName)),
      fieldInfo(owner.layout().type.findField(this->fieldName)),
      portData(std::move(portData)),
      _owner(base::shared(owner)) {
    base::deref(this->portData, "port data");
}

// The index is left out, and holds() rebuilds it when needed. The port data is still shared with
// the original here.
NodePort::NodePort(const NodePort& other)
    : fieldName(other.fieldName),
      fieldInfo(other.fieldInfo),
      portData(other.portData),
      _owner(other._owner),
      _edges(other._edges) {}

PortPtr NodePort::Clone() const {
    auto copy = GraphMemory::make<NodePort>(*this);
    // Gives the copy port data of its own, so that changing one port does not change the other.
    // The owner and edges remain the original's until updateReference runs.
    copy->portData = makePortData(*portData);
    return copy;
}

NodePtr NodePort::owner() const {
    NodePtr node = _owner.lock();
    if (!node) base::throwNullReference("port's node");
    return node;
}

void NodePort::setOwner(BaseNode& node) { _owner = base::shared(node); }

void NodePort::Add(const EdgePtr& edge) {
    if (holds(edge)) return;
    _edges.push_back(edge);
    // An existing index must follow each change to the list, even while the list is too short for
    // holds() to consult it.
    if (_index) _index->insert(edge);
}

void NodePort::Remove(const EdgePtr& edge) {
    // An edge missing from the index is not in the list either, which saves the scan.
    if (_index && !_index->erase(edge)) return;
    _edges.erase_if(is(edge));
}

bool NodePort::hasLiveEdges() const {
    return std::ranges::any_of(_edges, [](const auto& held) { return !held.expired(); });
}

bool NodePort::holds(const EdgePtr& edge) {
    if (_edges.size() < indexedFrom) return std::ranges::any_of(_edges, is(edge));
    if (!_index) {
        _index = std::make_unique<EdgeIndex>();
        for (const PortEdges::Held& held : _edges) _index->insert(held.weak);
    }
    return _index->contains(edge);
}

EdgeList NodePort::GetEdges() const {
    EdgeList edges;
    for (const auto& held : _edges)
        if (EdgePtr edge = held.lock()) edges.push_back(std::move(edge));
    return edges;
}

const base::Type* NodePort::valueType() const {
    // The display type takes precedence over the field's type. The result is null when there is
    // neither.
    if (portData->displayType || !fieldInfo) return portData->displayType;
    return &fieldInfo->type().pointee();
}

void NodePort::ResetToDefault() {
    if (!fieldInfo) return;
    const base::View field = fieldInfo->in(base::viewOf(*owner()));
    // A type that has no default refuses the empty box, and the field keeps its value.
    field.type->defaultValue().assignTo(field);
}

void NodePort::updateReference(const BaseGraph& graph, BaseNode& node) {
    // Edges are matched by GUID, so a port copied from another graph finds this graph's
    // counterparts. An edge without one is dropped.
    updateReference(node, [&graph](const SerializableEdge& edge) {
        const auto found = graph.edgesPerGUID.find(edge.GUID);
        return found != graph.edgesPerGUID.end() ? found->second : nullptr;
    });
}

void NodePort::updateReference(BaseNode& node, const EdgeFinder& find) {
    setOwner(node);
    for (auto& held : _edges) {
        const SerializableEdge* edge = held.live();
        held = edge ? find(*edge) : nullptr;
    }
    // Removes the entries that had expired as well as those for which no counterpart was found.
    _edges.erase_if([](const auto& held) { return held.expired(); });
    // The index still refers to the old edges, so it is discarded and not updated.
    _index.reset();
}

void NodePort::GetInputValue(ValueSink value, std::size_t edgeIndex) {
    const SerializableEdge* edge = liveEdgeAt(edgeIndex);
    // Without a live edge or a source port the sink is not called, so the receiver keeps what it
    // had.
    if (const PortPtr source = edge ? edge->outputPort : nullptr) source->GetOutputValue(*this, value);
}

void NodePort::GetOutputValue(NodePort& inputPort, ValueSink value) {
    owner()->TryGetOutputValue(*this, inputPort, value);
}

}  // namespace Pb::Graph

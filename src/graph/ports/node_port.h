#pragma once

#include <set>
#include <string>

#include "base/error.h"
#include "graph/model/fwd.h"
#include "graph/ports/port_data.h"
#include "graph/ports/port_edges.h"
#include "graph/ports/value_sink.h"

namespace Pb::Graph {

/// Where edges meet a field of a node.
class NodePort {
public:
    NodePort(BaseNode& owner, std::string fieldName, PortDataPtr portData);
    NodePort(const NodePort& other);
    virtual ~NodePort() = default;

    /// The copy has a description of its own. It keeps this port's owner and edges until `updateReference`.
    virtual PortPtr Clone() const;

    /// Throws NullReferenceError when the node is gone.
    NodePtr owner() const;
    void setOwner(BaseNode& node);

    /// An edge is held once, however often it is added.
    void Add(const EdgePtr& edge);
    void Remove(const EdgePtr& edge);
    /// A copy, so the caller may disconnect while walking it.
    EdgeList GetEdges() const;
    std::size_t edgeCount() const { return _edges.size(); }
    /// Null past the end, and once the edge's graph is gone.
    EdgePtr edgeAt(std::size_t index) const { return index < _edges.size() ? _edges[index].lock() : nullptr; }
    /// The edge at that place while it lives, or null; cheaper than `edgeAt`, since it takes no share. Use it at once,
    /// before anything runs that could drop the edge.
    const SerializableEdge* liveEdgeAt(std::size_t index) const {
        return index < _edges.size() ? _edges[index].live() : nullptr;
    }
    /// Whether the edge at that place is gone, which is cheaper to ask than `edgeAt`.
    bool isExpired(std::size_t index) const { return base::at(_edges, static_cast<long long>(index)).expired(); }
    bool connected() const { return !_edges.empty(); }
    /// Whether an edge that still exists is held.
    bool hasLiveEdges() const;

    /// The display type, or else the type of the field.
    const base::Type* valueType() const;
    /// Gives the field the default of its type.
    void ResetToDefault();
    /// Moves the port to `node`, and swaps each edge for the one of `graph` with the same GUID, if there is one.
    void updateReference(const BaseGraph& graph, BaseNode& node);
    /// Moves the port to `node`, and swaps each edge for the one that `find` gives, dropping those it has none for.
    void updateReference(BaseNode& node, const EdgeFinder& find);

    /// Asks the far end of one edge for its value. Without such an edge nothing is written.
    void GetInputValue(ValueSink value, std::size_t edgeIndex = 0);
    void GetOutputValue(NodePort& inputPort, ValueSink value);

    const std::string fieldName;
    const base::Field* const fieldInfo;  ///< Null when the owner's class has no such field.
    PortDataPtr portData;                ///< Never null.

private:
    friend class BaseNode;

    using EdgeIndex = std::set<std::weak_ptr<SerializableEdge>, std::owner_less<>>;

    bool holds(const EdgePtr& edge);
    /// As a port that has just been built.
    void forgetEdges() {
        _edges.clear();
        _index.reset();
    }

    std::weak_ptr<BaseNode> _owner;
    PortEdges _edges;
    /// The same edges, once there are so many that looking through them for each new one would take long.
    std::unique_ptr<EdgeIndex> _index;
};

}  // namespace Pb::Graph

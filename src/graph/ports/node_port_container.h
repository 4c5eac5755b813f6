#pragma once

#include <string_view>

#include "graph/ports/node_port.h"

namespace Pb::Graph {

/// The ports on one side of a node, in order. It is a member of that node.
class NodePortContainer {
public:
    explicit NodePortContainer(BaseNode& node) : _node(&node) {}

    BaseNode& node() const { return *_node; }
    auto begin() const { return ports.begin(); }
    auto end() const { return ports.end(); }
    std::size_t size() const { return ports.size(); }
    bool empty() const { return ports.empty(); }

    /// The first port of a field, or null.
    PortPtr find(std::string_view fieldName) const;
    PortPtr find(std::string_view fieldName, std::string_view identifier) const;
    PortList portsOf(std::string_view fieldName) const;
    /// In the order of the field's ports.
    EdgeList edgesOf(std::string_view fieldName) const;
    /// Whether a port of the field has an edge.
    bool anyConnected(std::string_view fieldName) const;

    /// Enters the edge into the port that it names.
    void Add(const EdgePtr& edge);
    void Remove(const EdgePtr& edge);
    /// Appends clones of the other's ports.
    void CopyFrom(const NodePortContainer& other);
    /// Leaves no port, and makes this the side of `node`. The list keeps its room, as a copied node's does for the
    /// clones of the ports it came with.
    void clearFor(BaseNode& node) {
        ports.clear();
        _node = &node;
    }
    void updateReference(const BaseGraph& graph, BaseNode& node);
    void updateReference(BaseNode& node, const EdgeFinder& find);

    PortList ports;

private:
    BaseNode* _node;
};

class NodeInputPortContainer : public NodePortContainer {
public:
    using NodePortContainer::NodePortContainer;
};

class NodeOutputPortContainer : public NodePortContainer {
public:
    using NodePortContainer::NodePortContainer;
};

}  // namespace Pb::Graph

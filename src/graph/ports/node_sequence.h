#pragma once

#include <iterator>
#include <optional>
#include <string_view>

#include "graph/model/fwd.h"

namespace Pb::Graph {

class NodePortContainer;

/// Nodes to walk: either a list, or a view of a node's edges that allocates nothing and must not outlive that node.
class NodeSequence {
public:
    /// What an edge contributes: a node, a null entry, or nothing at all.
    using Pick = std::optional<NodePtr> (*)(const SerializableEdge&);
    static std::optional<NodePtr> producer(const SerializableEdge& edge);
    static std::optional<NodePtr> consumer(const SerializableEdge& edge);

    class Iterator {
    public:
        using value_type = NodePtr;
        using difference_type = std::ptrdiff_t;

        explicit Iterator(const NodeSequence& sequence) : _sequence(&sequence), _port(sequence._firstPort) { ++*this; }

        const NodePtr& operator*() const { return *_current; }
        Iterator& operator++();
        void operator++(int) { ++*this; }
        bool operator==(std::default_sentinel_t) const { return !_current; }

    private:
        const NodeSequence* _sequence;
        std::size_t _port;
        std::size_t _next = 0;  ///< In the port's edges, or in the list.
        std::optional<NodePtr> _current;
    };

    NodeSequence(NodeList nodes = {}) : _listed(std::move(nodes)) {}
    /// Over the edges of all these ports.
    NodeSequence(const NodePortContainer& ports, Pick pick) : _ports(&ports), _pick(pick) {}
    /// Over the edges of the field's first port. Throws NullReferenceError when it has none.
    NodeSequence(const NodePortContainer& ports, std::string_view fieldName, Pick pick = consumer);

    Iterator begin() const { return Iterator(*this); }
    std::default_sentinel_t end() const { return {}; }
    bool empty() const { return begin() == end(); }
    NodeList toList() const;

private:
    NodeList _listed;
    const NodePortContainer* _ports = nullptr;
    Pick _pick = nullptr;
    std::size_t _firstPort = 0;
    std::size_t _lastPort = SIZE_MAX;
};

}  // namespace Pb::Graph

/*
 * Walks the nodes that a pick takes from a node's edges, or those of a ready list. The iterator
 * works one step ahead: it already holds the entry to be read next, and an empty `_current` marks
 * the end.
 */
#include "graph/ports/node_sequence.h"

#include <algorithm>

#include "graph/model/serializable_edge.h"
#include "graph/ports/node_port_container.h"

namespace Pb::Graph {

std::optional<NodePtr> NodeSequence::producer(const SerializableEdge& edge) { return edge.outputNode; }

std::optional<NodePtr> NodeSequence::consumer(const SerializableEdge& edge) { return edge.inputNode; }

NodeSequence::NodeSequence(const NodePortContainer& ports, std::string_view fieldName, Pick pick)
    : NodeSequence(ports, pick) {
    const auto found = std::ranges::find(ports, fieldName, &NodePort::fieldName);
    if (found == ports.end()) base::throwNullReference("port " + std::string(fieldName));
    // Equal bounds confine the walk to one port: for the third port both are 2.
    _firstPort = _lastPort = found - ports.begin();
}

NodeList NodeSequence::toList() const {
    NodeList nodes;
    for (const NodePtr& node : *this) nodes.push_back(node);
    return nodes;
}

NodeSequence::Iterator& NodeSequence::Iterator::operator++() {
    const NodeSequence& all = *_sequence;
    _current.reset();
    if (!all._ports) {
        if (_next < all._listed.size()) _current = all._listed[_next++];
        return *this;
    }
    // `_next` restarts only when the port changes, so a later call resumes at the following edge.
    for (; _port <= all._lastPort && _port < all._ports->size(); ++_port, _next = 0) {
        const NodePort& port = *all._ports->ports[_port];
        while (_next < port.edgeCount()) {
            if (const SerializableEdge* edge = port.liveEdgeAt(_next++)) _current = all._pick(*edge);
            // A picked null node is still an entry and stops here; a dead edge or an empty pick
            // does not.
            if (_current) return *this;
        }
    }
    return *this;
}

}  // namespace Pb::Graph

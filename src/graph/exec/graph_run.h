#pragma once

#include "graph/model/fwd.h"

namespace Pb::Graph {

/// A pass through a graph that can be taken a node at a time.
class GraphRun {
public:
    virtual ~GraphRun() = default;

    /// Processes the next node; false when there is none. A run that has thrown is over.
    bool advance();
    void runToEnd();
    /// The node that the last advance processed.
    const NodePtr& current() const { return _current; }

protected:
    /// Null at the end.
    virtual NodePtr processNext() = 0;
    void restart();

private:
    NodePtr _current;
    bool _ended = false;
};

/// Goes through as many entries of a list as it had at the start. Throws OutOfRangeError when it has shrunk.
class ListRun final : public GraphRun {
public:
    explicit ListRun(std::shared_ptr<const NodeList> nodes) : _nodes(std::move(nodes)), _count(_nodes->size()) {}

private:
    NodePtr processNext() override;

    std::shared_ptr<const NodeList> _nodes;
    std::size_t _count;
    std::size_t _next = 0;
};

}  // namespace Pb::Graph

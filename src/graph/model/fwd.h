#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace ovix::resource {
class AssetCollector;
}

// The node-graph runtime. All of it runs on the main thread.
//
// A graph owns its nodes, edges and parameters, a node its ports, and an edge keeps the nodes and ports at its ends
// alive. Every way back is weak.
namespace Pb::Graph {

class BaseGraph;
class BaseGraphProcessor;
class BaseNode;
class BaseNodeProc;
class ExposedParameter;
class NodePort;
class SerializableEdge;

using GraphPtr = std::shared_ptr<BaseGraph>;
using NodePtr = std::shared_ptr<BaseNode>;
using PortPtr = std::shared_ptr<NodePort>;
using EdgePtr = std::shared_ptr<SerializableEdge>;
using ParameterPtr = std::shared_ptr<ExposedParameter>;

/// The edge of a graph that takes the place of the given one, or null.
using EdgeFinder = std::function<EdgePtr(const SerializableEdge&)>;

using NodeList = std::vector<NodePtr>;
using PortList = std::vector<PortPtr>;
using EdgeList = std::vector<EdgePtr>;

}  // namespace Pb::Graph

#pragma once

#include <string>

#include "base/object.h"
#include "graph/model/fwd.h"

namespace Pb::Graph {

/// Joins an output port to an input port. Files hold the names of its ends, from which it is bound again.
class SerializableEdge : public base::Object {
public:
    static EdgePtr CreateNewEdge(BaseGraph& graph, const PortPtr& inputPort, const PortPtr& outputPort);

    virtual std::string ToString() const;
    virtual void OnBeforeSerialize();
    virtual void OnAfterDeserialize() {}
    virtual EdgePtr Clone() const;

    /// Binds the edge to the owner's nodes and their present ports, and answers whether both ports were found. An edge
    /// with an end that is not in the owner is left as it is.
    bool updateNodeInfo();
    /// As `updateNodeInfo`, with the ends already found; false when one is null.
    bool bindEnds(NodePtr input, NodePtr output);
    void Deserialize() { updateNodeInfo(); }
    /// Looks the port up again on each node that is given.
    void updateInOutPortData(BaseNode* inputNode, BaseNode* outputNode);
    void updateOwner(const GraphPtr& graph);
    void setOwner(const GraphPtr& graph) { owner = graph; }

    static void describe(base::TypeBuilder<SerializableEdge>& type);

    // The ends first, which a run reads, so that they share the edge's first cache line.
    NodePtr inputNode;
    PortPtr inputPort;
    PortPtr outputPort;
    NodePtr outputNode;
    std::string GUID;
    std::weak_ptr<BaseGraph> owner;
    std::string inputNodeGUID;  ///< Both GUIDs are empty until the edge is stored.
    std::string outputNodeGUID;
    std::string inputFieldName;
    std::string outputFieldName;
    std::string inputPortIdentifier;
    std::string outputPortIdentifier;

private:
    friend class BaseGraph;

    void beforeStore() final { OnBeforeSerialize(); }
    void afterLoad() final { OnAfterDeserialize(); }

    bool _disconnected = false;  ///< Saves the graph a search of its edges.
};

}  // namespace Pb::Graph

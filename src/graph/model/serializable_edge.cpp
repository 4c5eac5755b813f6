/*
 * Keeps each end of an edge in two forms: live handles to a node and its port, and the names by
 * which they are found again. Storing copies the GUIDs from the live nodes; binding goes the other
 * way, looking the nodes up in the owner and asking them for their ports. The owner must therefore
 * be set and know its nodes before an edge can bind through it.
 */
#include "graph/model/serializable_edge.h"

#include "base/digest.h"
#include "graph/model/base_graph.h"
#include "graph/storage/object_serializer.h"

namespace Pb::Graph {
namespace {

NodePtr findEnd(const BaseGraph& graph, const std::string& storedGuid, const NodePtr& held) {
    // A stored GUID that the graph does not know gives null, with no fallback to the held node.
    if (!storedGuid.empty()) return graph.findNode(storedGuid);
    return held ? graph.findNode(held->GUID) : nullptr;
}

}  // namespace

// Only makes the edge; it is not entered in the graph or the ports here. The node GUIDs stay
// empty, so a later lookup goes through the held nodes.
EdgePtr SerializableEdge::CreateNewEdge(BaseGraph& graph, const PortPtr& inputPort, const PortPtr& outputPort) {
    const NodePort& input = base::deref(inputPort, "input port");
    const NodePort& output = base::deref(outputPort, "output port");
    auto edge = GraphMemory::make<SerializableEdge>();
    edge->owner = base::shared(graph);
    edge->GUID = base::newGuid();
    edge->inputNode = input.owner();
    edge->inputPort = inputPort;
    edge->inputFieldName = input.fieldName;
    edge->inputPortIdentifier = input.portData->identifier;
    edge->outputNode = output.owner();
    edge->outputPort = outputPort;
    edge->outputFieldName = output.fieldName;
    edge->outputPortIdentifier = output.portData->identifier;
    return edge;
}

std::string SerializableEdge::ToString() const {
    return base::deref(outputNode, "output node").name() + ":" + outputFieldName + " -> " +
           base::deref(inputNode, "input node").name() + ":" + inputFieldName;
}

void SerializableEdge::OnBeforeSerialize() {
    // With an end missing, the GUIDs stored earlier are kept.
    if (!inputNode || !outputNode) return;
    outputNodeGUID = outputNode->GUID;
    inputNodeGUID = inputNode->GUID;
}

// The copy refers to the same owner, nodes and ports until it is given a new owner and bound
// again.
EdgePtr SerializableEdge::Clone() const { return memberwiseCopy(*this); }

bool SerializableEdge::updateNodeInfo() {
    const GraphPtr graph = owner.lock();
    if (!graph) return false;
    return bindEnds(findEnd(*graph, inputNodeGUID, inputNode), findEnd(*graph, outputNodeGUID, outputNode));
}

bool SerializableEdge::bindEnds(NodePtr input, NodePtr output) {
    // Both ends are checked before either is replaced. A port that is not found also gives false,
    // but by then the new nodes are in place.
    if (!input || !output) return false;
    inputNode = std::move(input);
    outputNode = std::move(output);
    updateInOutPortData(inputNode.get(), outputNode.get());
    return inputPort && outputPort;
}

void SerializableEdge::updateInOutPortData(BaseNode* inputNode, BaseNode* outputNode) {
    if (inputNode) inputPort = inputNode->GetPort(inputFieldName, inputPortIdentifier);
    if (outputNode) outputPort = outputNode->GetPort(outputFieldName, outputPortIdentifier);
}

void SerializableEdge::updateOwner(const GraphPtr& graph) {
    // The owner comes first, since the lookup searches it.
    setOwner(graph);
    updateNodeInfo();
}

void SerializableEdge::describe(base::TypeBuilder<SerializableEdge>& type) {
    type.mark(NeverBoxed{});
    OVIX_FIELDS(type, SerializableEdge, GUID, owner, inputNodeGUID, outputNodeGUID, inputFieldName, outputFieldName,
                inputPortIdentifier, outputPortIdentifier);
}

}  // namespace Pb::Graph

/*
 * Edits a graph and tells its listeners. Nodes are held in a list and in a map by GUID, which
 * AddNode and RemoveNode change together. An edge is held by the graph's list and by the ports at
 * both ends: connecting lists it and then enters the ports, while disconnecting takes it off the
 * list with takeEdges and out of the ports with leavePorts. The rest keeps editor records, looks
 * nodes up and passes calls on to them.
 */
#include "graph/model/base_graph.h"

#include "graph/params/exposed_parameter.h"
#include "graph/params/type_adapter.h"
#include "graph/storage/object_serializer.h"
#include "host/app/application.h"

namespace Pb::Graph {
namespace {

// Assignability counts in either direction, so a base and a derived type match both ways, while a
// conversion counts only from source to target.
bool IsReallyAssignableFrom(const base::Type& target, const base::Type& source) {
    return target.isAssignableFrom(source) || source.isAssignableFrom(target) ||
           std::ranges::any_of(source.conversions(), [&](const auto& each) { return &each.target() == &target; });
}

std::shared_ptr<PinnedElement> findPinned(const BaseGraph& graph, const base::Type& viewType) {
    for (const auto& element : *graph.pinnedElements)
        if (element && element->editorType.type == &viewType) return element;
    return nullptr;
}

}  // namespace

bool BaseGraph::TypesAreConnectable(const base::Type* t1, const base::Type* t2) {
    if (!t1 || !t2) return false;
    TypeAdapter::LoadAllAdapters();
    // This check comes first, so an incompatible pair is refused even when the types are
    // assignable.
    if (TypeAdapter::AreIncompatible(*t1, *t2)) return false;
    return IsReallyAssignableFrom(*t2, *t1) || TypeAdapter::AreAssignable(*t1, *t2);
}

NodePtr BaseGraph::AddNode(NodePtr node) {
    if (base::deref(node, "node").GUID.empty()) node->OnNodeCreated();
    // The GUID is the key, so it has to be set by now. The node is in both containers before
    // Initialize, so code run from there can find it in the graph.
    nodesPerGUID[node->GUID] = node;
    nodes.push_back(node);
    node->Initialize(*this);
    onGraphChanges({.addedNode = node});
    return node;
}

void BaseGraph::RemoveNode(NodePtr node) {
    // Disabled and destroyed while still listed, so node code called here can still be found
    // through the graph.
    base::deref(node, "node").DisableInternal();
    node->DestroyInternal();
    nodesPerGUID.erase(node->GUID);
    removeFirst(nodes, node);
    onGraphChanges({.removedNode = node});
}

EdgePtr BaseGraph::Connect(PortPtr inputPort, PortPtr outputPort, bool autoDisconnectInputs) {
    // Made before old edges are cut, so if this throws they are still in place.
    const EdgePtr edge = SerializableEdge::CreateNewEdge(*this, inputPort, outputPort);
    for (const PortPtr& port : {inputPort, outputPort}) {
        if (!autoDisconnectInputs || port->portData->acceptMultipleEdges) continue;
        // Each cut sends its own notice: replacing the edge of a single-edge port reports the
        // removal before the addition.
        for (const EdgePtr& previous : port->GetEdges()) Disconnect(previous);
    }
    // Listed before it enters the ports, since takeEdges can only remove and mark an edge that it
    // finds here.
    edges.push_back(edge);
    enterEdge(edge);
    onGraphChanges({.addedEdge = edge});
    return edge;
}

void BaseGraph::enterEdge(const EdgePtr& edge) {
    edge->inputNode->OnEdgeConnected(edge);
    // The input node's port update may have refused the edge.
    if (!edge->_disconnected) edge->outputNode->OnEdgeConnected(edge);
}

void BaseGraph::Disconnect(std::string edgeGUID) {
    const EdgeList removed = takeEdges([&](const SerializableEdge& edge) { return edge.GUID == edgeGUID; });
    if (removed.empty()) return;
    // Sent before the ports let go of the edge, whereas the overload by fields sends it
    // afterwards. Listeners that read the ports see the difference.
    onGraphChanges({.removedEdge = removed.back()});
    std::ranges::for_each(removed, leavePorts);
}

void BaseGraph::Disconnect(const NodePtr& inputNode, std::string_view inputFieldName, const NodePtr& outputNode,
                           std::string_view outputFieldName) {
    const EdgeList removed = takeEdges([&](const SerializableEdge& edge) {
        return edge.inputNode == inputNode && edge.outputNode == outputNode && edge.inputFieldName == inputFieldName &&
               edge.outputFieldName == outputFieldName;
    });
    if (removed.empty()) return;
    std::ranges::for_each(removed, leavePorts);
    onGraphChanges({.removedEdge = removed.back()});
}

EdgeList BaseGraph::takeEdges(const std::function<bool(const SerializableEdge&)>& matches) {
    EdgeList taken;
    // erase_if tests each entry exactly once, which the pushes into taken rely on. Null entries
    // stay in the list.
    std::erase_if(edges, [&](const EdgePtr& edge) {
        if (!edge || !matches(*edge)) return false;
        // enterEdge reads this flag to notice an edge that was taken out while it was being
        // entered.
        edge->_disconnected = true;
        taken.push_back(edge);
        return true;
    });
    return taken;
}

void BaseGraph::leavePorts(const EdgePtr& edge) {
    for (const NodePtr& node : {edge->inputNode, edge->outputNode})
        if (node) node->OnEdgeDisconnected(edge);
}

void BaseGraph::AddGroup(std::shared_ptr<Group> block) {
    groups->push_back(block);
    onGraphChanges({.addedGroups = std::move(block)});
}

void BaseGraph::RemoveGroup(std::shared_ptr<Group> block) {
    removeFirst(*groups, block);
    onGraphChanges({.removedGroups = std::move(block)});
}

void BaseGraph::AddStackNode(std::shared_ptr<BaseStackNode> stackNode) {
    stackNodes->push_back(stackNode);
    onGraphChanges({.addedStackNode = std::move(stackNode)});
}

void BaseGraph::RemoveStackNode(std::shared_ptr<BaseStackNode> stackNode) {
    removeFirst(*stackNodes, stackNode);
    onGraphChanges({.removedStackNode = std::move(stackNode)});
}

void BaseGraph::AddStickyNote(std::shared_ptr<StickyNote> note) {
    stickyNotes->push_back(note);
    onGraphChanges({.addedStickyNotes = std::move(note)});
}

void BaseGraph::RemoveStickyNote(std::shared_ptr<StickyNote> note) {
    removeFirst(*stickyNotes, note);
    onGraphChanges({.removedStickyNotes = std::move(note)});
}

std::shared_ptr<PinnedElement> BaseGraph::OpenPinned(const base::Type& viewType) {
    auto element = findPinned(*this, viewType);
    // There is one record per view type: closing only clears the flag, so opening the view again
    // finds the same record.
    if (!element) element = pinnedElements->emplace_back(std::make_shared<PinnedElement>(&viewType));
    element->opened = true;
    return element;
}

void BaseGraph::ClosePinned(const base::Type& viewType) {
    if (const auto element = findPinned(*this, viewType)) element->opened = false;
}

std::shared_ptr<Group> BaseGraph::createGroup(std::string name, host::Vec2 position) {
    return std::make_shared<Group>(std::move(name), position);
}

void BaseGraph::forEachNode(const std::function<void(BaseNode&)>& visit) {
    // The copied pointers also keep alive a node that an earlier visit removes, and it is still
    // visited.
    for (const NodePtr& node : NodeList(nodes))
        if (node) visit(*node);
}

NodePtr BaseGraph::findNode(std::string_view guid) const {
    const auto found = nodesPerGUID.find(guid);
    return found == nodesPerGUID.end() ? nullptr : found->second;
}

NodePtr BaseGraph::getNodeByLogicId(std::uint32_t logicId) const {
    // Logic ids have no index, so this scans; of two nodes with the same id, the earlier in the
    // list is returned.
    for (const NodePtr& node : nodes)
        if (node && node->getLogicId() == logicId) return node;
    return nullptr;
}

base::Value BaseGraph::getConfigDataByLogicId(std::uint32_t NodeId) {
    return getConfigDataHandler ? getConfigDataHandler(NodeId) : base::Value();
}

void BaseGraph::initExtendData() { forEachNode(&BaseNode::initExtendData); }

void BaseGraph::preload() {
    if (host::application().isPlaying) forEachNode(&BaseNode::preload);
}

void BaseGraph::collectAssets(ovix::resource::AssetCollector* collector, const std::string& debugLog) {
    if (host::application().isPlaying) forEachNode([&](BaseNode& node) { node.collectAssets(collector, debugLog); });
}

void BaseGraph::LinkToScene(host::Scene scene) {
    // Stored first, so listeners that ask the graph for its scene get the new one.
    _linkedScene = scene;
    onSceneLinked(scene);
}

void BaseGraph::describe(base::TypeBuilder<BaseGraph>& type) {
    type.mark(NeverBoxed{});
    // The GUID maps and graphOutputs are left out, as they can be derived from the nodes and
    // edges. The old stored form is listed so that it reaches the migration.
    OVIX_FIELDS(type, BaseGraph, serializedNodes, nodes, edges, groups, stackNodes, pinnedElements, exposedParameters,
                serializedParameterList, stickyNotes, position, scale);
}

}  // namespace Pb::Graph

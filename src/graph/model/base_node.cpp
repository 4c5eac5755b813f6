/*
 * Carries a node through its life: creation by runtime type, entry into a graph, cloning, edge
 * changes, searches, runs and messages. Ports come from the fields in the cached layout, and
 * initialisation either takes a port back from the previous round or builds a new one. An edge
 * event changes the port container first, then lets `UpdateAllPorts` react, and raises its
 * delegate last. The node holds its graph weakly, so `getGraph` depends on `Initialize` or
 * `updateReference` having run while the graph is alive.
 */
#include "graph/model/base_node.h"

#include "base/digest.h"
#include "base/scope_exit.h"
#include "graph/model/base_graph.h"
#include "graph/storage/object_serializer.h"
#include "host/app/log.h"

namespace Pb::Graph {

NodePtr BaseNode::CreateFromType(const base::Type& nodeType, host::Vec2 position) {
    const NodePtr node = createIfDerived<BaseNode>(nodeType);
    if (!node) return nullptr;
    // The position is set before the hook runs, so an `OnNodeCreated` override can read or replace
    // it.
    node->position = {position.x, position.y, 100, 100};
    node->OnNodeCreated();
    return node;
}

std::string BaseNode::name() const { return std::string(dynamicType().shortName()); }

// An override that skips this base version leaves the GUID empty. `Clone` does not come through
// here, so a copy keeps the GUID of its source.
void BaseNode::OnNodeCreated() { GUID = base::newGuid(); }

void BaseNode::Initialize(BaseGraph& graph) {
    const NodePtr keepAlive = base::shared(*this);  // `Enable` may take the node out of the graph.
    _graph = base::shared(graph);
    // Runs while the ports of the last initialisation are still in place; they are set aside only
    // afterwards.
    Enable();
    // The lists keep their room for the ports to come.
    FormerPorts former;
    for (const bool input : {false, true}) {
        PortList& ports = this->ports(input).ports;
        former.ports[input].assign(std::make_move_iterator(ports.begin()), std::make_move_iterator(ports.end()));
        ports.clear();
    }
    initData();
    // Dropped after `initData`, so that the next `nodeFields()` asks `GetNodeFields` again and can
    // take in what `initData` set up.
    _layout = nullptr;
    _formerPorts = &former;
    // `former` is a local, so the pointer to it must be cleared even when `InitializePorts`
    // throws. Ports not taken back by then are released with `former`.
    const base::ScopeExit forget([this] { _formerPorts = nullptr; });
    InitializePorts();
}

void BaseNode::DisableInternal() {
    // The ports go first, so a `Disable` override finds none.
    inputPorts.ports.clear();
    outputPorts.ports.clear();
    Disable();
}

NodePtr BaseNode::Clone() const {
    const NodePtr copy = memberwiseCopy(*this);
    copy->inputPorts.clearFor(*copy);
    copy->outputPorts.clearFor(*copy);
    copy->inputPorts.CopyFrom(inputPorts);
    copy->outputPorts.CopyFrom(outputPorts);
    return copy;
}

void BaseNode::updateReference(BaseGraph& graph) {
    _graph = base::shared(graph);
    inputPorts.updateReference(graph, *this);
    outputPorts.updateReference(graph, *this);
}

void BaseNode::updateReference(BaseGraph& graph, const EdgeFinder& find) {
    _graph = base::shared(graph);
    inputPorts.updateReference(*this, find);
    outputPorts.updateReference(*this, find);
}

FieldList BaseNode::GetNodeFields() const {
    const auto fields = dynamicType().allFields();
    return {fields.begin(), fields.end()};
}

FieldList BaseNode::OverrideFieldOrder(FieldList fields) const {
    // Sorts by depth and index, both descending: fields at (1,0), (2,0) and (2,1) come out as
    // (2,1), (2,0), (1,0).
    std::ranges::sort(fields, std::greater(),
                      [](const base::Field* field) { return std::pair(field->declaringType->depth(), field->index); });
    return fields;
}

const NodeLayout& BaseNode::layout() const {
    // Kept until `Initialize` resets it, so a changed answer from `GetNodeFields` has no effect on
    // the layout before then.
    if (!_layout) _layout = &NodeLayout::of(dynamicType(), GetNodeFields());
    return *_layout;
}

FieldList BaseNode::orderedPortFields() const {
    FieldList fields;
    fields.reserve(nodeFields().size());
    for (const auto& [name, field] : nodeFields()) fields.push_back(field.info);
    return OverrideFieldOrder(std::move(fields));
}

void BaseNode::InitializePorts() {
    // A field gives one port unless a behaviour describes several.
    std::size_t inputFields = 0;
    for (const auto& [name, field] : nodeFields()) inputFields += field.input;
    // With five fields, two of them inputs, this makes room for two more inputs and the next line
    // for three more outputs.
    inputPorts.ports.reserve(inputPorts.size() + inputFields);
    outputPorts.ports.reserve(outputPorts.size() + nodeFields().size() - inputFields);
    for (const base::Field* each : orderedPortFields()) {
        // Throws if an `OverrideFieldOrder` override returns a field that the layout does not list
        // as a port.
        const NodeFieldInformation& field = nodeFields().at(each->name);
        if (HasCustomBehavior(field)) {
            UpdatePortsForField(field.fieldName, false);
            continue;
        }
        // The display type is given here although `AddPort` could fill it in, because
        // `takeFormerPort` compares the whole description before `AddPort` is reached.
        PortData description{.displayName = field.name,
                             .displayType = &field.valueType(),
                             .acceptMultipleEdges = field.isMultiple,
                             .tooltip = field.tooltip,
                             .vertical = field.vertical,
                             .showPortIcon = field.showPortIcon,
                             .portIconName = field.portIconName};
        if (PortPtr port = takeFormerPort(field, description))
            ports(field.input).ports.push_back(std::move(port));
        else
            AddPort(field.input, field.fieldName, makePortData(std::move(description)));
    }
}

PortPtr BaseNode::takeFormerPort(const NodeFieldInformation& field, const PortData& description) {
    // Ports are built in the same order each time, so the one to take back is the next on its side.
    if (!_formerPorts) return nullptr;
    PortList& former = _formerPorts->ports[field.input];
    std::size_t& next = _formerPorts->next[field.input];
    if (next >= former.size()) return nullptr;
    const PortPtr& port = former[next];
    // A mismatch leaves `next` where it is. If a, b, c become a, x, b, c, only x is built anew; if
    // they become a, c, then c is compared with b, and it and all later ports on that side are
    // built anew.
    if (port->fieldName != field.fieldName || !port->portData->Equals(description)) return nullptr;
    // The graph enters the edges again after initialisation, so the port must come back without
    // its old ones.
    port->forgetEdges();
    return std::move(former[next++]);
}

void BaseNode::AddPort(bool input, const std::string& fieldName, PortDataPtr portData) {
    // A description without a display type takes the field's value type, and that lookup throws
    // when `fieldName` is no port field.
    if (!base::deref(portData, "port data").displayType)
        portData->displayType = &nodeFields().at(fieldName).valueType();
    ports(input).ports.push_back(GraphMemory::make<NodePort>(*this, fieldName, std::move(portData)));
}

void BaseNode::RemovePort(bool input, PortPtr port) { removeFirst(ports(input).ports, port); }

// Removes every port of the field on that side. The name is taken by value, so it stays valid even
// if it was read from a port that is erased here.
void BaseNode::RemovePort(bool input, std::string fieldName) {
    std::erase_if(ports(input).ports, [&](const PortPtr& port) { return port->fieldName == fieldName; });
}

NodePortContainer& BaseNode::ports(bool input) {
    if (input) return inputPorts;
    return outputPorts;
}

PortPtr BaseNode::GetPort(std::string_view fieldName, std::string_view identifier) const {
    const PortPtr input = inputPorts.find(fieldName, identifier);
    return input ? input : outputPorts.find(fieldName, identifier);
}

PortList BaseNode::GetAllPorts() const {
    PortList all = inputPorts.ports;
    all.insert(all.end(), outputPorts.begin(), outputPorts.end());
    return all;
}

EdgeList BaseNode::GetAllEdges() const {
    EdgeList all;
    for (const PortPtr& port : GetAllPorts()) std::ranges::move(port->GetEdges(), std::back_inserter(all));
    return all;
}

void BaseNode::OnEdgeConnected(const EdgePtr& edge) {
    // The node is on the input side when it is the edge's `inputNode`. The edge is entered before
    // the update, so custom behaviours can already count it.
    ports(base::deref(edge, "edge").inputNode.get() == this).Add(edge);
    UpdateAllPorts();
    onAfterEdgeConnected(edge);
}

void BaseNode::OnEdgeDisconnected(const EdgePtr& edge) {
    if (!edge) return;
    const bool input = edge->inputNode.get() == this;
    ports(input).Remove(edge);
    const PortPtr port = edge->inputPort;
    // Must follow the removal, as it asks whether the field has any edge left. With two edges into
    // one field, losing the first keeps the value and losing the second resets it.
    if (input && port && !inputPorts.anyConnected(edge->inputFieldName) && CanResetPort(*port)) port->ResetToDefault();
    UpdateAllPorts();
    onAfterEdgeDisconnected(edge);
}

NodePtr BaseNode::FindInDependencies(const std::function<bool(BaseNode&)>& condition) {
    constexpr int limit = 2000;
    NodeList pending{base::shared(*this)};
    // No record of visited nodes is kept: a source shared by two inputs is examined twice and
    // counts twice, and in a loop it is the limit that ends the search.
    for (int examined = 0; examined < limit && !pending.empty(); ++examined) {
        const NodePtr node = std::move(pending.back());
        pending.pop_back();
        if (condition(base::deref(node, "node"))) return node;
        for (const NodePtr& input : node->GetInputNodes()) pending.push_back(input);
    }
    return nullptr;
}

void BaseNode::OnProcess() {
    Process();
    InvokeOnProcessed();
}

PortPtr BaseNode::portToPull(std::string_view fieldName) const {
    PortPtr port = GetInputPort(fieldName);
    if (!port) base::throwNullReference("input port " + std::string(fieldName));
    return port;
}

void BaseNode::TryGetOutputValue(NodePort&, NodePort&, ValueSink) {
    // Nothing is offered to the sink, so a puller using `TryGetInputValue` keeps the value it had.
    host::logError(base::format("{0} 未重写TryGetOutputValue函数，将无法正确获取输出值", dynamicType().shortName()));
}

void BaseNode::AddMessage(std::string message, NodeMessageType messageType) {
    // Compares the text alone, so the same text with another type is dropped without an event.
    if (std::ranges::count(_messages, message) > 0) return;
    // Raised before the text is stored; a listener that reads `messages()` does not find it yet.
    onMessageAdded(message, messageType);
    _messages.push_back(std::move(message));
}

void BaseNode::RemoveMessage(std::string message) {
    onMessageRemoved(message);
    removeFirst(_messages, message);
}

void BaseNode::RemoveMessageContains(std::string_view subMessage) {
    std::optional<std::string> removed;
    const auto found = std::ranges::find_if(_messages, [&](auto& each) { return base::contains(each, subMessage); });
    if (found != _messages.end()) {
        // Only the first match goes. Its text is moved out before the erase so that listeners,
        // called after the removal, still get it whole.
        removed = std::move(*found);
        _messages.erase(found);
    }
    onMessageRemoved(removed);
}

void BaseNode::ClearMessages() {
    // Walks a copy, since a listener may change `_messages`; whatever it adds meanwhile is cleared
    // below too.
    for (const std::string& message : std::vector(_messages)) onMessageRemoved(message);
    _messages.clear();
}

void BaseNode::describe(base::TypeBuilder<BaseNode>& type) {
    type.abstract().mark(NeverBoxed{});
    OVIX_FIELDS(type, BaseNode, nodeCustomName, GUID, computeOrder, _logic_id, position, expanded, debug, nodeLock);
}

}  // namespace Pb::Graph

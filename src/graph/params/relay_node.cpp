#include "graph/params/relay_node.h"

#include "base/number.h"
#include "graph/model/serializable_edge.h"

namespace Pb::Graph {
namespace {

constexpr int plainPortSize = 8;

const NodePort& sourceOf(const EdgePtr& edge) { return base::deref(edge->outputPort, "output port"); }

/// The relay at the far end of a lone edge. A derived class counts as an ordinary source.
const RelayNode* soleRelayOf(const EdgeList& edges) {
    const BaseNode* node = edges.size() == 1 ? edges.front()->outputNode.get() : nullptr;
    return node && typeid(*node) == typeid(RelayNode) ? static_cast<const RelayNode*>(node) : nullptr;
}

/// The entry of one of a pack's lists that the port stands for; null past the end.
/// The same for a port's edges, looked at where they are.
const RelayNode* soleRelayBehind(const NodePort& port) {
    const EdgePtr edge = port.edgeCount() == 1 ? port.edgeAt(0) : nullptr;
    const BaseNode* node = edge ? edge->outputNode.get() : nullptr;
    return node && typeid(*node) == typeid(RelayNode) ? static_cast<const RelayNode*>(node) : nullptr;
}

template <class T>
const T* entryFor(const NodePort& port, const std::vector<T>& list) {
    const auto index = base::parseOr<std::uint32_t>(port.portData->identifier);
    return index < list.size() ? &list[index] : nullptr;
}

template <class T>
std::vector<T> onlyEntryFor(const NodePort& port, const std::vector<T>& list) {
    const T* entry = entryFor(port, list);
    return entry ? std::vector<T>(1, *entry) : std::vector<T>();
}

PortDataPtr relayPort(std::string_view identifier, std::string name, const base::Type* type, int size) {
    return makePortData({.identifier = std::string(identifier),
                         .displayName = std::move(name),
                         .displayType = type ? type : &base::typeOf<base::Value>(),
                         .acceptMultipleEdges = true,
                         .sizeInPixel = std::min(size, RelayNode::k_MaxPortSize),
                         .showPortIcon = false});
}

}  // namespace

std::size_t RelayNode::liveInputEdgeCount() const {
    if (inputPorts.empty()) return 0;
    const NodePort& port = *inputPorts.ports.front();
    std::size_t count = 0;
    for (std::size_t i = 0; i < port.edgeCount(); ++i) count += !port.isExpired(i);
    return count;
}

EdgeList RelayNode::inputEdges() const {
    return inputPorts.empty() ? EdgeList() : inputPorts.ports.front()->GetEdges();
}

void RelayNode::Process() {
    const EdgeList edges = inputEdges();
    inputEdgeCount = base::saturate(edges.size());
    const RelayNode* upstream = soleRelayOf(edges);
    input = upstream ? upstream->packAt(sourceOf(edges.front())) : packFromSources(edges);
    output = input;
}

RelayNode::PackedRelayData RelayNode::packAt(const NodePort& port) const {
    if (!hasUnpackedPorts() || port.portData->identifier == packIdentifier) return output;
    return {onlyEntryFor(port, output.values), onlyEntryFor(port, output.names), onlyEntryFor(port, output.types)};
}

RelayNode::PackedRelayData RelayNode::packFromSources(const EdgeList& edges) {
    PackedRelayData pack;
    for (base::Value value : TryGetAllInputValues<base::Value>("input")) pack.values.push_back(std::move(value));
    for (const EdgePtr& edge : edges) {
        pack.names.push_back(sourceOf(edge).portData->displayName);
        pack.types.push_back(sourceOf(edge).valueType());
    }
    return pack;
}

void RelayNode::TryGetOutputValue(NodePort& outputPort, NodePort&, ValueSink value) {
    if (inputPorts.empty()) return;
    if (outputPort.portData->identifier == packIdentifier || !(unpackOutput || hasSingleEdge())) {
        value.offer(output);
    } else if (const base::Value* entry = entryFor(outputPort, output.values); entry && !entry->empty()) {
        value.offer(*entry);
    }
}

bool RelayNode::SeesThrough(const BaseNode& neighbour) const {
    // Only while the sources behind it differ from those it last described, so that an update along a chain ends
    // where nothing new arrives.
    return fedByRelay() == &neighbour && GetUnderlyingPortDataList() != _describedSources;
}

const RelayNode* RelayNode::fedByRelay() const {
    return inputPorts.empty() ? nullptr : soleRelayBehind(*inputPorts.ports.front());
}

const RelayNode& RelayNode::endOfChain() const {
    // Each port update of a relay walks its chain, so the walk neither allocates nor remembers the relays it passed:
    // a ring is noticed when it comes back to a checkpoint that moves on ever less often.
    const RelayNode* relay = this;
    const RelayNode* checkpoint = this;
    for (std::size_t steps = 1, stepsToNextCheckpoint = 1; !relay->inputPorts.empty(); ++steps) {
        const RelayNode* next = soleRelayBehind(*relay->inputPorts.ports.front());
        if (!next || next == checkpoint) break;
        relay = next;
        if (steps == stepsToNextCheckpoint) {
            checkpoint = relay;
            stepsToNextCheckpoint *= 2;
            steps = 0;
        }
    }
    return *relay;
}

EdgeList RelayNode::GetNonRelayEdges() const { return endOfChain().inputEdges(); }

std::vector<std::pair<const base::Type*, std::string>> RelayNode::GetUnderlyingPortDataList() const {
    if (inputPorts.empty()) return s_empty;
    std::vector<std::pair<const base::Type*, std::string>> sources;
    for (const EdgePtr& edge : GetNonRelayEdges())
        sources.emplace_back(sourceOf(edge).valueType(), sourceOf(edge).portData->displayName);
    return sources;
}

PortDataList RelayNode::describeInput(const EdgeList& edges) {
    std::int64_t size = plainPortSize;
    for (const EdgePtr& edge : inputEdges())
        size += std::max(sourceOf(edge).portData->sizeInPixel, plainPortSize) - plainPortSize;
    const bool showsPack = edges.size() != 1 || packInput;
    inputType.type = showsPack ? &base::typeOf<base::Value>() : sourceOf(edges.front()).portData->displayType;
    return {relayPort("0", {}, inputType.type, base::saturate(size))};
}

PortDataList RelayNode::describeOutput(const EdgeList&) const {
    if (inputPorts.empty()) return {relayPort("0", {}, nullptr, 0)};
    const auto sizeFor = [](std::size_t sources) {
        return base::saturate(std::max<std::size_t>(sources, 1) + plainPortSize - 1);
    };
    // A relay fed by a lone relay remembers the sources behind it, which a relay behind this one may describe.
    if (fedByRelay()) _describedSources = GetUnderlyingPortDataList();
    // Otherwise only the number of sources counts here, and a relay may have very many.
    if (!hasUnpackedPorts()) return {relayPort("0", {}, inputType.type, sizeFor(endOfChain().liveInputEdgeCount()))};

    const auto sources = fedByRelay() ? _describedSources : GetUnderlyingPortDataList();
    const int size = sizeFor(sources.size());

    PortDataList ports{relayPort(packIdentifier, "Pack", inputType.type, size)};
    for (std::size_t i = 0; i < sources.size(); ++i)
        ports.push_back(relayPort(std::to_string(i), sources[i].second, sources[i].first, 0));
    return ports;
}

void RelayNode::PackedRelayData::describe(base::TypeBuilder<PackedRelayData>& type) {
    OVIX_FIELDS(type, PackedRelayData, values, names, types);
}

void RelayNode::describe(base::TypeBuilder<RelayNode>& type) {
    type.extends<BaseNode>();
    type.field("input", &RelayNode::input).mark(InputAttribute{"In"}).mark(ShowPortIconAttribute{false});
    type.field("output", &RelayNode::output).mark(OutputAttribute{"Out"}).mark(ShowPortIconAttribute{false});
    OVIX_FIELDS(type, RelayNode, unpackOutput, packInput, inputEdgeCount, inputType);
    type.method("describeInput", &RelayNode::describeInput).nonPublic().mark(CustomPortBehaviorAttribute{"input"});
    type.method("describeOutput", &RelayNode::describeOutput).nonPublic().mark(CustomPortBehaviorAttribute{"output"});
}

}  // namespace Pb::Graph

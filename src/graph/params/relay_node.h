#pragma once

#include "graph/model/base_node.h"
#include "graph/model/serializable_type.h"

namespace Pb::Graph {

/// Reroutes edges. It packs the values of several into one, and can unpack such a pack into a port for each value,
/// whose identifier is the value's index.
class RelayNode : public BaseNode {
public:
    /// Entry i of each list describes the same value.
    struct PackedRelayData {
        base::ValueList values;
        std::vector<std::string> names;
        std::vector<const base::Type*> types;

        static void describe(base::TypeBuilder<PackedRelayData>& type);
    };

    static constexpr std::string_view packIdentifier = "_Pack";
    static constexpr int k_MaxPortSize = 14;
    /// The sources of a relay that has no input port yet.
    static inline const std::vector<std::pair<const base::Type*, std::string>> s_empty;

    std::string layoutStyle() const override { return "Styles/RelayNode"; }
    void TryGetOutputValue(NodePort& outputPort, NodePort& inputPort, ValueSink value) override;
    /// A relay fed by a lone relay describes the sources behind that one.
    bool SeesThrough(const BaseNode& neighbour) const override;

    /// The edges from the real sources, behind any chain of relays with one edge each. A ring ends where it closes.
    EdgeList GetNonRelayEdges() const;
    /// The type and the name of each of those sources.
    std::vector<std::pair<const base::Type*, std::string>> GetUnderlyingPortDataList() const;

    static void describe(base::TypeBuilder<RelayNode>& type);

    PackedRelayData input;
    PackedRelayData output;
    bool unpackOutput = false;
    bool packInput = false;  ///< Show even a single edge as a pack.
    int inputEdgeCount = 0;  ///< At the last `Process`.
    SerializableType inputType{.type = &base::typeOf<base::Value>()};

protected:
    void Process() override;

private:
    EdgeList inputEdges() const;
    std::size_t liveInputEdgeCount() const;
    /// The relay behind any chain of relays with one edge each, or this one.
    const RelayNode& endOfChain() const;
    /// The relay at the far end of the lone input edge, if it is one.
    const RelayNode* fedByRelay() const;
    bool hasSingleEdge() const { return !inputPorts.empty() && inputPorts.ports.front()->edgeCount() == 1; }
    bool hasUnpackedPorts() const { return unpackOutput && hasSingleEdge(); }
    /// What a relay behind this port receives.
    PackedRelayData packAt(const NodePort& outputPort) const;
    PackedRelayData packFromSources(const EdgeList& edges);

    PortDataList describeInput(const EdgeList& edges);
    PortDataList describeOutput(const EdgeList& edges) const;

    /// The sources behind the relay that feeds this one, as the output ports last saw them.
    mutable std::vector<std::pair<const base::Type*, std::string>> _describedSources;
};

}  // namespace Pb::Graph

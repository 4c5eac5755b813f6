#pragma once

#include <ranges>

#include "base/delegate.h"
#include "graph/model/attributes.h"
#include "graph/ports/node_layout.h"
#include "graph/ports/node_port_container.h"
#include "graph/ports/node_sequence.h"
#include "host/math/color.h"
#include "host/math/geometry.h"

namespace Pb::Graph {

enum class NodeMessageType { None = 0, Info = 1, Warning = 2, Error = 3 };

using ProcessDelegate = base::Multicast<>;

/// A node of a graph. Its description gives it ports, a stored form and clones:
///
///     struct Double : BaseNode {
///         float in = 0, out = 0;
///
///         void Process() override {
///             TryGetInputValue("in", in);
///             out = 2 * in;
///         }
///         void TryGetOutputValue(NodePort&, NodePort&, ValueSink value) override { value.offer(out); }
///
///         static void describe(base::TypeBuilder<Double>& type) {
///             type.extends<BaseNode>();
///             type.field("in", &Double::in).mark(InputAttribute{"In"});
///             type.field("out", &Double::out).mark(OutputAttribute{"Out"});
///         }
///     };
class BaseNode : public base::Object {
public:
    /// A new node with a GUID, in no graph yet. Null when the type is no node class.
    static NodePtr CreateFromType(const base::Type& nodeType, host::Vec2 position = {});
    template <std::derived_from<BaseNode> Node>
    static std::shared_ptr<Node> CreateFromType(host::Vec2 position = {}) {
        return std::dynamic_pointer_cast<Node>(CreateFromType(base::typeOf<Node>(), position));
    }

    // Presentation
    virtual std::string name() const;
    virtual host::Color color() const { return host::colors::clear; }
    virtual std::string layoutStyle() const { return {}; }
    virtual bool unlockable() const { return true; }
    virtual bool isLocked() const { return nodeLock; }
    virtual bool showControlsOnHover() const { return false; }
    virtual bool deletable() const { return true; }
    virtual bool needsInspector() const { return !layout().scannedFields.empty(); }
    virtual bool isRenamable() const { return false; }
    virtual void SetCustomName(std::string customName) { nodeCustomName = std::move(customName); }
    std::string GetCustomName() const { return nodeCustomName.empty() ? name() : nodeCustomName; }

    // Life in a graph
    /// Enables the node and builds its ports anew; the graph then enters the edges.
    void Initialize(BaseGraph& graph);
    /// Drops all ports.
    void DisableInternal();
    void DestroyInternal() { Destroy(); }
    virtual void OnNodeCreated();
    virtual void OnPostDeserialize() {}
    virtual void OnPreSerialize() {}
    virtual void initData() {}
    virtual void initExtendData() {}
    virtual void preload() {}
    virtual void collectAssets(ovix::resource::AssetCollector*, const std::string& /*debugLog*/) {}
    /// A member-wise copy with ports of its own. They hold this node's edges until `updateReference`.
    virtual NodePtr Clone() const;
    /// Joins the node to `graph`, whose edges of the same GUIDs take the place of those that the ports hold.
    void updateReference(BaseGraph& graph);
    /// As the other, with the edges that `find` gives.
    void updateReference(BaseGraph& graph, const EdgeFinder& find);
    GraphPtr getGraph() const { return _graph.lock(); }
    NodePtr getParentNode() const { return _parentNode.lock(); }
    void setParentNode(const NodePtr& parent) { _parentNode = parent; }

    // The id of the node's configuration record
    virtual void setLogicId(std::uint32_t uid) { _logic_id = uid; }
    virtual std::uint32_t getLogicId() const { return _logic_id; }
    virtual bool canShowLogicId() const { return true; }

    // Port fields
    virtual FieldList GetNodeFields() const;
    /// The order of the ports: the most derived class's fields first, and within a class the last declared first.
    virtual FieldList OverrideFieldOrder(FieldList fields) const;
    const NodeLayout& layout() const;
    const base::OrderedMap<std::string, NodeFieldInformation>& nodeFields() const { return layout().nodeFields; }
    /// Throws KeyNotFoundError for a name that is no port field.
    bool IsFieldInput(std::string_view fieldName) const { return nodeFields().at(fieldName).input; }
    bool HasCustomBehavior(const NodeFieldInformation& info) const { return layout().hasBehavior(info); }

    // Ports. The lookups give the first match, or null.
    virtual void InitializePorts();
    void AddPort(bool input, const std::string& fieldName, PortDataPtr portData);
    void RemovePort(bool input, PortPtr port);
    void RemovePort(bool input, std::string fieldName);
    NodePortContainer& ports(bool input);
    PortPtr GetPort(std::string_view fieldName, std::string_view identifier) const;
    PortPtr GetInputPort(std::string_view fieldName) const { return inputPorts.find(fieldName); }
    PortPtr GetOutputPort(std::string_view fieldName) const { return outputPorts.find(fieldName); }
    /// Inputs first.
    PortList GetAllPorts() const;

    // Asking custom behaviours again. Each answers whether a port changed; all but the local ones pass a change on to
    // every node at the other end of the field's edges, which is asked again in turn (while the graph initialises, to
    // those alone that the change gives something new; see `BaseGraph::isInitializing`).
    bool UpdateAllPorts();
    bool UpdateAllPortsLocal();
    bool UpdatePortsForField(const std::string& fieldName, bool sendPortUpdatedEvent = true);
    bool UpdatePortsForFieldLocal(const std::string& fieldName, bool sendPortUpdatedEvent = true);

    // Edges and neighbours. A neighbour comes once for each edge to it.
    void OnEdgeConnected(const EdgePtr& edge);
    void OnEdgeDisconnected(const EdgePtr& edge);
    /// Whether an input field goes back to its default when it loses its last edge.
    virtual bool CanResetPort(NodePort&) { return true; }
    /// Whether this node's ports describe more of `neighbour` than its ports, so that an update of `neighbour` must
    /// reach this node even when its ports come out as they were while the graph initialises.
    virtual bool SeesThrough(const BaseNode& /*neighbour*/) const { return false; }
    EdgeList GetAllEdges() const;
    NodeSequence GetInputNodes() const { return {inputPorts, NodeSequence::producer}; }
    NodeSequence GetOutputNodes() const { return {outputPorts, NodeSequence::consumer}; }
    /// Searches this node and what feeds it, depth first, and gives up after 2000 nodes.
    NodePtr FindInDependencies(const std::function<bool(BaseNode&)>& condition);

    // Running
    virtual bool canProcess() const { return true; }
    void OnProcess();
    void InvokeOnProcessed() { onProcessed(); }
    void enter() { onEnter(); }
    void exit() { onExit(); }
    /// A pooled proc, registered with the processor when one is given. Null when the node has no proc.
    virtual std::shared_ptr<BaseNodeProc> createNodeProc(BaseGraphProcessor* processor);

    // Values. Both pulls throw NullReferenceError for a field without an input port.
    /// Pulls through the field's first edge. `value` is kept unless the node there offers one that fits.
    template <class T>
    void TryGetInputValue(std::string_view fieldName, T& value) {
        portToPull(fieldName)->GetInputValue(ValueSink::into(value));
    }
    /// A value for each edge, pulled as the range is walked; the default where nothing fitting is offered.
    template <class T>
    auto TryGetAllInputValues(std::string_view fieldName) {
        const PortPtr port = portToPull(fieldName);
        return std::views::transform(std::views::iota(std::size_t{0}, port->edgeCount()), [port](std::size_t edge) {
            T value{};
            port->GetInputValue(ValueSink::into(value), edge);
            return value;
        });
    }
    /// Answers a pull with what the last `Process` left. Every node that produces values overrides it.
    virtual void TryGetOutputValue(NodePort& outputPort, NodePort& inputPort, ValueSink value);

    // Messages for the editor to show
    void AddMessage(std::string message, NodeMessageType messageType);
    void RemoveMessage(std::string message);
    void RemoveMessageContains(std::string_view subMessage);
    void ClearMessages();
    const std::vector<std::string>& messages() const { return _messages; }

    static void describe(base::TypeBuilder<BaseNode>& type);

    // What a run reads comes first, beside the object's header.
    NodeInputPortContainer inputPorts{*this};
    NodeOutputPortContainer outputPorts{*this};
    ProcessDelegate onProcessed;
    std::string nodeCustomName;
    std::string GUID;
    int computeOrder = -1;
    host::Rect position;
    bool expanded = false;
    bool debug = false;
    bool nodeLock = false;
    bool createdFromDuplication = false;
    bool createdWithinGroup = false;

    base::Multicast<const std::string&, NodeMessageType> onMessageAdded;
    /// Also raised when nothing was removed; `RemoveMessageContains` then passes no text.
    base::Multicast<const std::optional<std::string>&> onMessageRemoved;
    base::Multicast<const EdgePtr&> onAfterEdgeConnected;
    base::Multicast<const EdgePtr&> onAfterEdgeDisconnected;
    base::Multicast<const std::string&> onPortsUpdated;

protected:
    /// Runs at every initialisation, with or without a `Disable` in between.
    virtual void Enable() {}
    /// Loading calls this before the first `Enable`.
    virtual void Disable() {}
    virtual void Destroy() {}
    virtual void Process() {}
    virtual void onEnter() {}
    virtual void onExit() {}
    /// An override hides the public overload unless it says `using BaseNode::createNodeProc`.
    virtual std::shared_ptr<BaseNodeProc> createNodeProc();

private:
    /// What a port update did: `changed` as the public updates answer it, `reshaped` when a port came, went or now
    /// reads differently.
    struct PortChange {
        bool changed = false;
        bool reshaped = false;

        PortChange& operator|=(PortChange other) {
            changed |= other.changed;
            reshaped |= other.reshaped;
            return *this;
        }
    };

    /// The ports of the last initialisation, which the next may take back where it would build them just the same.
    struct FormerPorts {
        PortList ports[2];  ///< Outputs, inputs.
        std::size_t next[2] = {};
    };

    PortChange updateFieldPorts(const std::string& fieldName, bool sendPortUpdatedEvent);
    PortPtr takeFormerPort(const NodeFieldInformation& field, const PortData& description);
    FieldList orderedPortFields() const;
    bool updateEachField(bool (BaseNode::*update)(const std::string&, bool));
    PortPtr portToPull(std::string_view fieldName) const;

    std::uint32_t _logic_id = 0;
    std::weak_ptr<BaseGraph> _graph;
    std::weak_ptr<BaseNode> _parentNode;
    mutable const NodeLayout* _layout = nullptr;  ///< Found on first use: a constructor cannot see the final class.
    FormerPorts* _formerPorts = nullptr;          ///< Set while the node initialises.
    std::vector<std::string> _messages;
};

/// A copy of the object as its most derived class, which must be described. It is made in the graph memory in use, or
/// else on the heap, in one block with its share count.
template <class T>
std::shared_ptr<T> memberwiseCopy(const T& object) {
    return std::static_pointer_cast<T>(object.dynamicType().clone(object, &GraphMemory::current()));
}

}  // namespace Pb::Graph

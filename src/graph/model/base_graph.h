#pragma once

#include <set>

#include "graph/model/base_node.h"
#include "graph/model/graph_changes.h"
#include "graph/model/serializable_edge.h"
#include "graph/model/shared_list.h"
#include "graph/storage/json_serializer.h"
#include "host/scene/scene.h"

namespace Pb::Graph {

enum class ComputeOrderType { DepthFirst = 0, BreadthFirst = 1 };

using WeakNodeSet = std::set<std::weak_ptr<BaseNode>, std::owner_less<>>;

/// Nodes, the edges between them, parameters and editor records. Lives in a shared_ptr.
///
/// Game code loads or builds a graph, enables it, and runs it or clones of it with a processor.
class BaseGraph : public base::Object {
public:
    static constexpr int maxComputeOrderDepth = 1000;
    static constexpr int loopComputeOrder = -2;     ///< In a loop, or behind one.
    static constexpr int invalidComputeOrder = -1;  ///< Cannot be processed.

    /// Whether a port of type `t1` may keep its edges when it becomes a `t2`.
    static bool TypesAreConnectable(const base::Type* t1, const base::Type* t2);

    // Editing. Each edit sends one notice to `onGraphChanges`.
    /// A node that has no GUID yet gets one.
    NodePtr AddNode(NodePtr node);
    /// The node's edges stay until the graph is next initialised.
    void RemoveNode(NodePtr node);
    /// With `autoDisconnectInputs`, a port on either side that takes one edge first loses those it has.
    EdgePtr Connect(PortPtr inputPort, PortPtr outputPort, bool autoDisconnectInputs = true);
    void Disconnect(std::string edgeGUID);
    void Disconnect(const EdgePtr& edge) { Disconnect(base::deref(edge, "edge").GUID); }
    /// Removes every edge between the two fields; the notice names the last.
    void Disconnect(const NodePtr& inputNode, std::string_view inputFieldName, const NodePtr& outputNode,
                    std::string_view outputFieldName);
    void NotifyNodeChanged(NodePtr node) { onGraphChanges({.nodeChanged = std::move(node)}); }
    void AddGroup(std::shared_ptr<Group> block);
    void RemoveGroup(std::shared_ptr<Group> block);
    void AddStackNode(std::shared_ptr<BaseStackNode> stackNode);
    void RemoveStackNode(std::shared_ptr<BaseStackNode> stackNode);
    void AddStickyNote(std::shared_ptr<StickyNote> note);
    void RemoveStickyNote(std::shared_ptr<StickyNote> note);

    std::shared_ptr<PinnedElement> OpenPinned(const base::Type& viewType);
    void ClosePinned(const base::Type& viewType);
    /// Makes a group without adding it.
    virtual std::shared_ptr<Group> createGroup(std::string name, host::Vec2 position);

    // Parameters. The lookups take the first match.
    /// Returns the new guid, or nothing when `type` is no parameter class. A parameter of a value kind starts at its
    /// default, whatever `value` is.
    std::optional<std::string> AddExposedParameter(std::string name, const base::Type& type, base::Value value = {});
    /// Gives the parameter a new guid, and returns that.
    std::string AddExposedParameter(ParameterPtr parameter);
    void RemoveExposedParameter(const ParameterPtr& parameter);
    void RemoveExposedParameter(std::string guid);
    /// Throws InvalidCastError for a value of another type.
    void UpdateExposedParameter(std::string_view guid, const base::Value& value);
    void UpdateExposedParameterName(ParameterPtr parameter, std::string name);
    void NotifyExposedParameterChanged(ParameterPtr parameter) { onExposedParameterModified(parameter); }
    void NotifyExposedParameterValueChanged(ParameterPtr parameter) { onExposedParameterValueChanged(parameter); }
    ParameterPtr GetExposedParameter(std::string_view name) const;
    ParameterPtr GetExposedParameterFromGUID(std::string_view guid) const;
    /// Raises no event. False when there is no such parameter.
    bool SetParameterValue(std::string_view name, const base::Value& value);
    base::Value GetParameterValue(std::string_view name) const;

    // Life cycle
    virtual void OnBeforeSerialize();
    /// Migrates an old graph, builds the ports and enters the edges. It does not enable the graph.
    virtual void OnAfterDeserialize();
    virtual void OnPostDeserialize() {}
    virtual void OnPreSerialize() {}
    /// Rebuilds the ports and enters the edges again.
    void Deserialize();
    void OnGraphEnable();
    void OnGraphDisable();
    bool isEnabled() const { return _isEnabled; }
    /// True while the graph builds its nodes' ports and enters its edges, as it loads and as it is enabled. Since every
    /// node's ports are updated then anyway, a port update passes a change on only where the ports read differently.
    bool isInitializing() const { return _isInitializing; }
    /// Editing does not call this.
    void UpdateComputeOrder(ComputeOrderType type = ComputeOrderType::DepthFirst);
    /// A runnable instance with nodes, ports, edges and parameters of its own. It shares the editor records,
    /// `graphOutputs`, the nodes' data records and the parameters' settings, and starts with the same listeners.
    virtual GraphPtr Clone() const;

    // Configuration and assets
    NodePtr findNode(std::string_view guid) const;
    NodePtr getNodeByLogicId(std::uint32_t logicId) const;
    virtual base::Value getConfigDataByLogicId(std::uint32_t NodeId);
    void initExtendData();
    /// These two do nothing in the editor's edit mode.
    void preload();
    void collectAssets(ovix::resource::AssetCollector* collector, const std::string& debugLog);

    void LinkToScene(host::Scene scene);
    bool IsLinkedToScene() const { return static_cast<bool>(_linkedScene); }
    host::Scene GetLinkedScene() const { return _linkedScene; }

    static void describe(base::TypeBuilder<BaseGraph>& type);

    NodeList nodes;
    base::TextMap<NodePtr> nodesPerGUID;
    EdgeList edges;
    base::TextMap<EdgePtr> edgesPerGUID;  ///< As of the last initialisation or cloning; editing leaves it alone.
    std::vector<ParameterPtr> exposedParameters;
    /// The nodes that feed no other, as of the last `UpdateComputeOrder`.
    std::shared_ptr<WeakNodeSet> graphOutputs = std::make_shared<WeakNodeSet>();

    SharedList<Group> groups;
    SharedList<BaseStackNode> stackNodes;
    SharedList<PinnedElement> pinnedElements;
    SharedList<StickyNote> stickyNotes;
    host::Vec3 position;
    host::Vec3 scale{1, 1, 1};

    // The old stored form, which only the migration reads.
    std::vector<JsonElement> serializedNodes;
    std::vector<ParameterPtr> serializedParameterList;

    base::Multicast<> onExposedParameterListChanged;
    base::Multicast<const ParameterPtr&> onExposedParameterModified;
    base::Multicast<const ParameterPtr&> onExposedParameterValueChanged;
    base::Multicast<host::Scene> onSceneLinked;
    base::Multicast<const GraphChanges&> onGraphChanges;
    base::Multicast<BaseGraph&> onGraphEnd;  ///< For game code to raise.
    base::Delegate<base::Value(std::uint32_t)> getConfigDataHandler;

private:
    void beforeStore() final { OnBeforeSerialize(); }
    void afterLoad() final { OnAfterDeserialize(); }

    /// Over a copy of the list, since node code may edit the graph.
    void forEachNode(const std::function<void(BaseNode&)>& visit);
    void MigrateGraphIfNeeded();
    void InitializeGraphElements();
    /// Enters those edges whose ports exist by their turn, and leaves the others in the list.
    void enterBindableEdges(EdgeList& pending);
    void enterEdge(const EdgePtr& edge);
    /// Takes the matching edges out of `edges`, but not yet out of their ports.
    EdgeList takeEdges(const std::function<bool(const SerializableEdge&)>& matches);
    static void leavePorts(const EdgePtr& edge);

    host::Scene _linkedScene;
    bool _isEnabled = false;
    bool _isInitializing = false;
    /// Where a clone's nodes, ports and edges are made while it is cloned; a graph that was read needs none, as its
    /// blocks hold their own chunks. Declared last, so that it is let go of first; its chunks stay while anything in
    /// them lives.
    GraphMemory::Hold _memory;
};

}  // namespace Pb::Graph

#pragma once

#include "graph/model/base_node.h"

namespace Pb::Graph {

/// The data of a logic node; game code derives its own. Clones of a graph share these records.
class BaseNodeData : public base::Object {
public:
    /// Runs several times for one load: from the graph's load hook, and at each initialisation of the node.
    virtual void OnPostDeserialize() {}
    virtual void OnPreSerialize() {}
    virtual void setDesc(std::string desc) { _desc = std::move(desc); }
    virtual std::string getDesc() const { return _desc; }
    virtual void copyData(const BaseNodeData& /*fromData*/) {}
    virtual void setNodeCfgData(base::Value ctrlCfgData) { _cfgData = std::move(ctrlCfgData); }
    virtual base::Value getNodeCfgData() const { return _cfgData; }
    virtual void initData() { OnPostDeserialize(); }
    virtual void preload() {}
    virtual void collectAssets(ovix::resource::AssetCollector*, const std::string& /*debugLog*/) {}

    const base::Bytes& getCfgByteData() const { return _cfgByteData; }
    void setCfgByteData(base::Bytes data) { _cfgByteData = std::move(data); }

    static void describe(base::TypeBuilder<BaseNodeData>& type);

    std::uint32_t NodeId = 0;

protected:
    base::Value _cfgData;  ///< Not stored: `initExtendData` looks it up.
    std::string _desc;
    bool _showBaseObject = true;  ///< For the editor.
    base::Bytes _cfgByteData;
};

/// A node that is bound to a configuration record by its logic id. It passes its hooks on to its data, if it has any.
class BaseLogicNode : public BaseNode {
public:
    /// For flow nodes that have no successors to name.
    static inline const NodeList emptyNodes;

    virtual std::shared_ptr<BaseNodeData> GetNodeData() const { return _nodeData; }
    virtual void setNodeData(std::shared_ptr<BaseNodeData> nodeData) { _nodeData = std::move(nodeData); }
    void setNodeCfgData(base::Value nodeCfgData);

    std::uint32_t getLogicId() const override;
    void setLogicId(std::uint32_t uid) override;
    bool canShowLogicId() const override { return _nodeData != nullptr; }
    /// With data, the name gets exactly one "[id]" in front, and the rest becomes the data's description.
    void SetCustomName(std::string customName) override;

    void initData() override;
    void initExtendData() override;
    void OnPostDeserialize() override;
    void OnPreSerialize() override;
    void preload() override;
    void collectAssets(ovix::resource::AssetCollector* collector, const std::string& debugLog) override;

    static void describe(base::TypeBuilder<BaseLogicNode>& type);

protected:
    std::shared_ptr<BaseNodeData> _nodeData;
};

}  // namespace Pb::Graph

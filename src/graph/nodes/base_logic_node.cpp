/*
 * Ties a logic node to its data record: hooks are passed on to the record, and the logic id is
 * written to both. Without a record the hooks do nothing, while id and name fall back to BaseNode.
 */
#include "graph/nodes/base_logic_node.h"

#include "graph/model/base_graph.h"

namespace Pb::Graph {

void BaseNodeData::describe(base::TypeBuilder<BaseNodeData>& type) {
    OVIX_FIELDS(type, BaseNodeData, NodeId, _cfgByteData);
}

void BaseLogicNode::setNodeCfgData(base::Value nodeCfgData) {
    if (_nodeData) _nodeData->setNodeCfgData(std::move(nodeCfgData));
}

// The record's id wins, so a newly set record also changes the id that the node reports.
std::uint32_t BaseLogicNode::getLogicId() const { return _nodeData ? _nodeData->NodeId : BaseNode::getLogicId(); }

void BaseLogicNode::setLogicId(std::uint32_t uid) {
    BaseNode::setLogicId(uid);
    if (_nodeData) _nodeData->NodeId = uid;
}

void BaseLogicNode::SetCustomName(std::string customName) {
    if (!_nodeData) return BaseNode::SetCustomName(std::move(customName));
    // With id 7, both "Door" and "[7]Door" give the description "Door" and the name "[7]Door", so
    // repeated renaming does not pile up prefixes.
    const std::string prefix = base::format("[{0}]", _nodeData->NodeId);
    const std::string description = base::replaceAll(customName, prefix, "");
    _nodeData->setDesc(description);
    BaseNode::SetCustomName(prefix + description);
}

void BaseLogicNode::initData() {
    if (_nodeData) _nodeData->OnPostDeserialize();
}

void BaseLogicNode::initExtendData() {
    if (!_nodeData) return;
    // Looked up by the record's own id. An empty result leaves the configuration that is already
    // set in place.
    base::Value config = base::deref(getGraph(), "node's graph").getConfigDataByLogicId(_nodeData->NodeId);
    if (!config.empty()) setNodeCfgData(std::move(config));
}

void BaseLogicNode::OnPostDeserialize() {
    if (_nodeData) _nodeData->OnPostDeserialize();
}

void BaseLogicNode::OnPreSerialize() {
    if (_nodeData) _nodeData->OnPreSerialize();
}

void BaseLogicNode::preload() {
    if (_nodeData) _nodeData->preload();
}

void BaseLogicNode::collectAssets(ovix::resource::AssetCollector* collector, const std::string& debugLog) {
    if (_nodeData) _nodeData->collectAssets(collector, debugLog);
}

void BaseLogicNode::describe(base::TypeBuilder<BaseLogicNode>& type) {
    type.extends<BaseNode>();
    OVIX_FIELDS(type, BaseLogicNode, _nodeData);
}

}  // namespace Pb::Graph

#pragma once

#include <functional>
#include <unordered_map>

#include "base/value.h"
#include "graph/model/fwd.h"
#include "graph/ports/port_data.h"

namespace Pb::Graph {

using FieldList = std::vector<const base::Field*>;

// A behaviour is given the node that is being updated, so a template and its clones can share it.
using CustomPortBehaviorDelegate = std::function<PortDataList(BaseNode& node, const EdgeList& edges)>;
using CustomPortTypeBehaviorDelegate = std::function<PortDataList(
    BaseNode& node, const std::string& fieldName, const std::string& displayName, const base::Value& value)>;

/// A field that has ports.
struct NodeFieldInformation {
    std::string name;  ///< As displayed.
    std::string fieldName;
    const base::Field* info = nullptr;
    bool input = false;
    bool isMultiple = false;
    std::string tooltip;
    CustomPortBehaviorDelegate behavior;
    bool vertical = false;
    bool showPortIcon = true;
    std::string portIconName;

    /// For a pointer field, the class that it points to.
    const base::Type& valueType() const { return info->type().pointee(); }
};

/// What the markers of a node class say about its ports. Immortal, and shared by all nodes of the class.
class NodeLayout {
public:
    /// Scans the class when it has not been seen with these fields yet, logging the behaviours that cannot be bound.
    static const NodeLayout& of(const base::Type& type, FieldList fields);

    bool hasBehavior(const NodeFieldInformation& field) const;
    bool hasAnyBehavior() const { return _hasAnyBehavior; }

    const base::Type& type;
    const FieldList scannedFields;
    base::OrderedMap<std::string, NodeFieldInformation> nodeFields;
    std::unordered_map<const base::Type*, CustomPortTypeBehaviorDelegate> customPortTypeBehaviorMap;

private:
    NodeLayout(const base::Type& type, FieldList fields);

    void InitializeInOutDatas();
    void bindFieldBehaviors(const base::Type& declaringType);
    void InitializeCustomPortTypeMethods();

    bool _hasAnyBehavior = false;
};

}  // namespace Pb::Graph

#pragma once

#include <string>

#include "base/value.h"

// Markers for the descriptions of node classes.
namespace Pb::Graph {

/// Makes a field an input port. Beside an OutputAttribute it still decides the side and the number of edges.
struct InputAttribute {
    std::string name;  ///< The field's own when empty.
    bool allowMultiple = false;
};

/// Makes a field an output port.
struct OutputAttribute {
    std::string name;  ///< The field's own when empty.
    bool allowMultiple = true;
};

/// On a method `PortDataList f(const EdgeList& edges)`, which then describes the ports of that field.
struct CustomPortBehaviorAttribute {
    std::string fieldName;
};

/// On a non-public method `PortDataList f(const std::string& field, const std::string& displayName, const Value&)`,
/// which then describes the ports of every port field of that type.
struct CustomPortTypeBehavior {
    const base::Type* type = nullptr;
};

// The rest are carried for the editor and for game code; the runtime does not read them.

struct VerticalAttribute {};

struct ShowPortIconAttribute {
    bool ShowIcon = true;
    std::string IconName;
};

struct NodeMenuItemAttribute {
    std::string menuTitle;
    const base::Type* onlyCompatibleWithGraph = nullptr;
};

struct SettingAttribute {
    std::string name;
};

struct VisibleIf {
    std::string fieldName;
    base::Value value;
};

struct ShowInInspector {
    bool showInNode = false;
};

struct ShowAsDrawer {};

struct FieldDrawerAttribute {
    const base::Type* fieldType = nullptr;
};

struct CustomStackNodeView {
    const base::Type* stackNodeType = nullptr;
};

struct IsCompatibleWithGraph {};

}  // namespace Pb::Graph

#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/type_fwd.h"
#include "graph/model/graph_memory.h"

namespace Pb::Graph {

/// The description of one port.
struct PortData {
    std::string identifier;  ///< Tells the ports of one field apart; empty for the single port of a plain field.
    std::string displayName;
    const base::Type* displayType = nullptr;  ///< The field's type when left out.
    bool acceptMultipleEdges = false;
    int sizeInPixel = 0;
    std::string tooltip;
    bool vertical = false;
    bool showPortIcon = true;
    std::string portIconName;

    friend bool operator==(const PortData&, const PortData&) = default;
    bool Equals(const PortData& other) const { return *this == other; }
    void CopyFrom(const PortData& other) { *this = other; }
};

/// Identity matters: a behaviour that returns a port's own description reports that the port has not changed.
using PortDataPtr = std::shared_ptr<PortData>;
using PortDataList = std::vector<PortDataPtr>;

inline PortDataPtr makePortData(PortData data) { return GraphMemory::make<PortData>(std::move(data)); }

}  // namespace Pb::Graph

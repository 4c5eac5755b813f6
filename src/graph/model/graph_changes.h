#pragma once

#include "graph/model/editor_records.h"
#include "graph/model/fwd.h"

namespace Pb::Graph {

/// The notice of one edit. Exactly one field is set.
struct GraphChanges {
    EdgePtr removedEdge;
    EdgePtr addedEdge;
    NodePtr removedNode;
    NodePtr addedNode;
    NodePtr nodeChanged;
    std::shared_ptr<Group> addedGroups;
    std::shared_ptr<Group> removedGroups;
    std::shared_ptr<BaseStackNode> addedStackNode;
    std::shared_ptr<BaseStackNode> removedStackNode;
    std::shared_ptr<StickyNote> addedStickyNotes;
    std::shared_ptr<StickyNote> removedStickyNotes;
};

}  // namespace Pb::Graph

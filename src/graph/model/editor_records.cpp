/*
 * Lists the fields by which the type descriptions know the editor's records, and sizes new groups.
 */
#include "graph/model/editor_records.h"

#include "base/type_builder.h"

namespace Pb::Graph {

void Group::OnCreated() {
    size = {400, 200};
    // The extent is held twice, in `size` and in the rect, so both become 400 by 200; x and y stay
    // as they were.
    position.width = size.x;
    position.height = size.y;
}

void Group::describe(base::TypeBuilder<Group>& type) {
    OVIX_FIELDS(type, Group, title, color, position, size, innerNodeGUIDs);
}

void BaseStackNode::describe(base::TypeBuilder<BaseStackNode>& type) {
    OVIX_FIELDS(type, BaseStackNode, position, title, acceptDrop, acceptNewNode, nodeGUIDs);
}

void StickyNote::describe(base::TypeBuilder<StickyNote>& type) {
    OVIX_FIELDS(type, StickyNote, position, title, content);
}

void PinnedElement::describe(base::TypeBuilder<PinnedElement>& type) {
    OVIX_FIELDS(type, PinnedElement, position, opened, editorType);
}

}  // namespace Pb::Graph

/*
 * Declares plain records for groups, stacks, notes and pinned views, each with its defaults and a
 * `describe` that lists its fields. Groups and stacks refer to nodes by GUID, so they neither own
 * them nor keep them alive.
 */
#pragma once

#include <string>
#include <vector>

#include "base/object.h"
#include "graph/model/serializable_type.h"
#include "host/math/color.h"
#include "host/math/geometry.h"

// What the editor keeps in a graph besides nodes and edges. The runtime only carries these.
namespace Pb::Graph {

class Group : public base::Object {
public:
    Group() = default;
    // Sets only the corner; the extent comes from `OnCreated`, which this constructor does not
    // call.
    Group(std::string title, host::Vec2 position) : title(std::move(title)), position{position.x, position.y} {}

    /// Gives a new group its first size.
    virtual void OnCreated();

    static void describe(base::TypeBuilder<Group>& type);

    std::string title;
    host::Color color{0, 0, 0, 0.3f};
    host::Rect position;
    host::Vec2 size;
    std::vector<std::string> innerNodeGUIDs;
};

class BaseStackNode : public base::Object {
public:
    // Every parameter has a default, so a stack can also be made without arguments.
    explicit BaseStackNode(host::Vec2 position = {}, std::string title = "Stack", bool acceptDrop = true,
                           bool acceptNewNode = true)
        : position(position), title(std::move(title)), acceptDrop(acceptDrop), acceptNewNode(acceptNewNode) {}

    static void describe(base::TypeBuilder<BaseStackNode>& type);

    host::Vec2 position;
    std::string title;
    // This flag and the next have no initialiser of their own and rely on the constructor to set
    // them.
    bool acceptDrop;
    bool acceptNewNode;
    std::vector<std::string> nodeGUIDs;
};

class StickyNote : public base::Object {
public:
    // The position gives the corner only; a new note starts 200 wide and 300 high.
    explicit StickyNote(std::string title = {}, host::Vec2 position = {})
        : position{position.x, position.y, 200, 300}, title(std::move(title)) {}

    static void describe(base::TypeBuilder<StickyNote>& type);

    host::Rect position;
    std::string title;
    std::string content = "Description";
};

/// An editor view that is pinned over the graph.
class PinnedElement : public base::Object {
public:
    static constexpr host::Vec2 defaultSize{150, 200};

    // Without an argument the record names no view type, and `editorType.type` is null.
    explicit PinnedElement(const base::Type* viewType = nullptr) : editorType{.type = viewType} {}

    static void describe(base::TypeBuilder<PinnedElement>& type);

    host::Rect position{0, 0, defaultSize.x, defaultSize.y};
    bool opened = true;
    SerializableType editorType;
};

}  // namespace Pb::Graph

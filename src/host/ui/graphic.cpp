/*
 * Queues changed graphics and builds their meshes later in one go. The queue is one shared object
 * whose constructor hooks rebuildGraphics to the frame loop, so the hook is in place from the
 * first use of the queue. A build fills the mesh, then passes it to the enabled effects on the
 * same object.
 */
#include "host/ui/graphic.h"

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/frame_loop.h"
#include "host/scene/transform.h"

namespace host::ui {
namespace {

struct Dirty {
    Dirty() {
        frameLoop().beforeRendering += [] { rebuildGraphics(); };
    }

    std::vector<Ref<Graphic>> waiting;
    std::vector<Ref<Graphic>> building;  ///< Kept apart, so that a build may mark others dirty.
};

Dirty& dirty() {
    static base::Immortal<Dirty> instance;
    return *instance;
}

}  // namespace

void Graphic::setColor(const Color& color) {
    _color = color;
    SetVerticesDirty();
}

void Graphic::setMaterial(Ref<gfx::Material> material) {
    _material = std::move(material);
    SetVerticesDirty();
}

void Graphic::setRectangle(const Rect& rectangle) {
    _rectangle = rectangle;
    SetVerticesDirty();
}

void Graphic::SetVerticesDirty() {
    // Keeps a graphic from being queued again while it waits.
    if (_dirty) return;
    _dirty = true;
    dirty().waiting.push_back(this);
}

void Graphic::Rebuild() {
    // Cleared first, so that a change made during the build queues the graphic again.
    _dirty = false;
    OnPopulateMesh(_mesh);
    sceneObject().getComponents(_effects);
    for (const Ref<BaseMeshEffect>& effect : _effects)
        if (effect && effect->isActiveAndEnabled()) effect->ModifyMesh(_mesh);
}

Vec2 Graphic::screenPointToLocal(const Vec2& screenPoint, const Ref<gfx::Camera>&) const {
    // An overlay canvas: screen pixels are canvas units, and the element is not turned.
    const Vec3 origin = transform().position();
    // With the object at (100, 50), the screen point (130, 70) gives (30, 20).
    return screenPoint - Vec2(origin.x, origin.y);
}

void Graphic::describe(base::TypeBuilder<Graphic>& type) {
    type.extends<Behaviour>().abstract();
    type.field("color", &Graphic::_color);
    type.field("rectangle", &Graphic::_rectangle);
    type.field("material", &Graphic::_material);
}

void BaseMeshEffect::markGraphicDirty() const {
    if (const Ref<Graphic> graphic = sceneObject().getComponent<Graphic>()) graphic->SetVerticesDirty();
}

void BaseMeshEffect::describe(base::TypeBuilder<BaseMeshEffect>& type) { type.extends<Behaviour>().abstract(); }

void rebuildGraphics() {
    Dirty& lists = dirty();
    // Graphics marked during a build are built by the next round of this same call, so the loop
    // ends only after a round that marks nothing.
    while (!lists.waiting.empty()) {
        std::swap(lists.waiting, lists.building);
        // The flag is tested because a direct Rebuild() may have built the graphic since it was
        // queued.
        for (const Ref<Graphic>& graphic : lists.building)
            if (graphic && graphic->verticesDirty()) graphic->Rebuild();
        lists.building.clear();
    }
}

}  // namespace host::ui

/*
 * Keeps the list of enabled renderers and gives each its materials, property blocks, bounds and
 * visibility. Enabling appends a renderer to the list and disabling takes it out through its
 * stored place, without a search. Mesh renderers find their mesh through a filter on the same
 * object, which they cache on first use.
 */
#include "host/gfx/renderer.h"

#include "base/enum_text.h"
#include "base/immortal.h"
#include "host/gfx/pipeline.h"
#include "host/gfx/prefetch.h"

namespace host::gfx {
namespace {

std::vector<Renderer*>& liveRenderers() {
    static base::Immortal<std::vector<Renderer*>> renderers;
    return *renderers;
}

}  // namespace

// Enabling or disabling a renderer changes the vector behind this span, so do not do either while
// walking it.
std::span<Renderer* const> Renderer::all() { return liveRenderers(); }

void Renderer::setMaterial(Ref<Material> material) {
    if (materials.empty()) materials.emplace_back();
    materials.front() = std::move(material);
}

// A material that is already in `_copies` stays, so a second call changes nothing. One assigned
// since then is copied. Two slots that share a material get a copy each, as `_copies` is only
// updated after the loop.
const std::vector<Ref<Material>>& Renderer::ownMaterials() {
    for (Ref<Material>& material : materials)
        if (material && std::ranges::find(_copies, material) == _copies.end()) material = material->copy();
    _copies = materials;
    return materials;
}

const PropertyBlock& Renderer::block(int slot) const {
    static base::Immortal<PropertyBlock> none;
    // Slots past the end share one empty block. A negative slot passes this test and is left to
    // `base::at` to refuse.
    return slot >= std::ssize(_slotBlocks) ? *none : base::at(_slotBlocks, slot);
}

void Renderer::setBlock(const PropertyBlock& block, int slot) {
    if (slot < std::ssize(_slotBlocks)) {
        base::at(_slotBlocks, slot) = block;
    } else {
        // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): `block` may be another slot's, about to move.
        const PropertyBlock copy = block;
        // Slots skipped on the way get empty blocks: setting slot 2 first makes three, with 0 and
        // 1 empty.
        _slotBlocks.resize(static_cast<std::size_t>(slot) + 1);
        _slotBlocks.back() = copy;
    }
}

Bounds Renderer::bounds() const {
    const Mesh* mesh = drawnMesh();
    return (mesh ? mesh->bounds() : Bounds()).transformed(transform().localToWorld());
}

bool Renderer::isVisible() const { return isActiveAndEnabled() && renderedFrameCount() <= _visibleUntil; }
// Marked in frame 10, it counts as visible in 10 and 11, and no longer in 12.
void Renderer::markVisible() { _visibleUntil = renderedFrameCount() + 1; }

void Renderer::onEnable() {
    // Taken before the push, the size is the index that this renderer is about to get.
    _place = liveRenderers().size();
    liveRenderers().push_back(this);
    // Without this, a renderer enabled again would seem to have moved from its pose before it was
    // disabled.
    rememberPose();
}

void Renderer::onDisable() {
    std::vector<Renderer*>& renderers = liveRenderers();
    // The last renderer fills the gap, so its place must be updated too. With four in the list and
    // place 1 leaving, number 3 moves to 1. If this is the last one, it overwrites itself and is
    // popped.
    renderers.back()->_place = _place;
    renderers[_place] = renderers.back();
    renderers.pop_back();
}

void describe(base::TypeBuilder<ShadowCastingMode>& type) {
    OVIX_VALUES(type, ShadowCastingMode, Off, On, TwoSided, ShadowsOnly);
    type.closed();
}

void Renderer::describe(base::TypeBuilder<Renderer>& type) {
    type.extends<Component>().abstract();
    OVIX_FIELDS(type, Renderer, materials, renderingLayers);
    // Stored scenes of before the four modes say only whether a renderer casts.
    type.field("shadowCastingMode", &Renderer::shadowCastingMode).formerly<bool>("castsShadows", [](bool casts) {
        return casts ? ShadowCastingMode::On : ShadowCastingMode::Off;
    });
    OVIX_FIELDS(type, Renderer, receivesShadows, usesLightProbes, usesReflectionProbes);
}

void MeshFilter::describe(base::TypeBuilder<MeshFilter>& type) {
    type.extends<Component>();
    OVIX_FIELDS(type, MeshFilter, mesh);
}

Mesh* MeshRenderer::drawnMesh() const {
    // The search runs again once the cached filter is destroyed, and on each call while there is
    // none.
    if (!_filter) {
        _filter = sceneObject().getComponent<MeshFilter>();
        _filterAddress = _filter.get();
        _filterIdentity = _filterAddress ? _filterAddress->identity() : nullptr;
    }
    return _filter ? _filter->mesh.get() : nullptr;
}

void MeshRenderer::prefetchDrawnMesh() const {
    // Both are null until `drawnMesh` has found a filter, so only later walks gain from this.
    prefetch(_filterAddress);
    prefetch(_filterIdentity);
}

void MeshRenderer::describe(base::TypeBuilder<MeshRenderer>& type) { type.extends<Renderer>(); }

void SkinnedRenderer::describe(base::TypeBuilder<SkinnedRenderer>& type) {
    type.extends<Renderer>();
    OVIX_FIELDS(type, SkinnedRenderer, mesh, rootBone, bones);
}

void LineRenderer::describe(base::TypeBuilder<LineRenderer>& type) {
    type.extends<Renderer>();
    OVIX_FIELDS(type, LineRenderer, points, inWorldSpace, tilesTexture, widthScale);
}

Ref<MeshRenderer> createPrimitive(Primitive shape, Ref<Material> material) {
    const Ref<SceneObject> object = SceneObject::create(base::enumName(shape));
    object->addComponent<MeshFilter>()->mesh = Mesh::primitive(shape);
    const Ref<MeshRenderer> renderer = object->addComponent<MeshRenderer>();
    // Opens slot 0 even for a null material.
    renderer->setMaterial(std::move(material));
    return renderer;
}

}  // namespace host::gfx

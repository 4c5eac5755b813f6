#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "host/gfx/material.h"
#include "host/gfx/mesh.h"
#include "host/scene/scene_object.h"

namespace host::gfx {

inline constexpr std::uint32_t allLayers = ~0u;

/// How a renderer takes part in shadows, by the engine's numbers. `TwoSided` casts with culling off; `ShadowsOnly`
/// casts, and no other pass draws it.
enum class ShadowCastingMode { Off = 0, On = 1, TwoSided = 2, ShadowsOnly = 3 };
void describe(base::TypeBuilder<ShadowCastingMode>& type);

/// Draws a mesh where its object stands, while it is enabled on an active object. Material slot i draws sub-mesh i;
/// slots beyond the last sub-mesh draw that one again.
class Renderer : public Component {
public:
    /// Shared with whoever else uses them.
    std::vector<Ref<Material>> materials;
    std::uint32_t renderingLayers = 1;
    ShadowCastingMode shadowCastingMode = ShadowCastingMode::On;
    bool receivesShadows = true;  ///< Stored only, like the two below.
    bool usesLightProbes = true;
    bool usesReflectionProbes = true;

    /// Those that are enabled on active objects, in no particular order.
    static std::span<Renderer* const> all();

    /// Of slot 0; empty when there is none.
    Ref<Material> material() const { return materials.empty() ? nullptr : materials.front(); }
    void setMaterial(Ref<Material> material);
    /// Replaces each material by a copy for this renderer alone, unless it already is one.
    const std::vector<Ref<Material>>& ownMaterials();
    Ref<Material> ownMaterial() { return ownMaterials().empty() ? nullptr : materials.front(); }

    /// Values that override the materials': a slot's block comes first, then the renderer's. Setting one copies it, and
    /// an empty one clears it. A negative slot throws OutOfRangeError.
    const PropertyBlock& block() const { return _block; }
    const PropertyBlock& block(int slot) const;
    void setBlock(const PropertyBlock& block) { _block = block; }
    void setBlock(const PropertyBlock& block, int slot);

    bool castsShadows() const { return shadowCastingMode != ShadowCastingMode::Off; }
    bool isOnLayers(std::uint32_t mask) const { return mask >> sceneObject().layer() & 1; }
    /// Null when it has nothing to draw.
    virtual Mesh* drawnMesh() const { return nullptr; }
    /// Asks the processor for what `drawnMesh` reads beyond the renderer itself, for walks over many renderers.
    virtual void prefetchDrawnMesh() const {}
    /// In world space.
    Bounds bounds() const;
    /// A camera's culling found it in this frame or the one before.
    bool isVisible() const;
    /// For culling, and for tests that have no camera.
    void markVisible();

    /// As of the end of the last frame's rendering.
    const Mat4& previousLocalToWorld() const { return _previousLocalToWorld; }
    /// For the host, once a frame.
    void rememberPose() { _previousLocalToWorld = transform().localToWorld(); }

    static void describe(base::TypeBuilder<Renderer>& type);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    PropertyBlock _block;
    std::vector<PropertyBlock> _slotBlocks;
    std::vector<Ref<Material>> _copies;
    Mat4 _previousLocalToWorld;
    int _visibleUntil = -1;  ///< A rendered-frame count.
    std::size_t _place = 0;  ///< In `all`.
};

/// Holds the mesh of its object, for the mesh renderer and for whoever else needs the shape.
class MeshFilter final : public Component {
public:
    Ref<Mesh> mesh;

    static void describe(base::TypeBuilder<MeshFilter>& type);
};

/// Draws the mesh of its object's MeshFilter.
class MeshRenderer final : public Renderer {
public:
    Mesh* drawnMesh() const override;
    void prefetchDrawnMesh() const override;

    static void describe(base::TypeBuilder<MeshRenderer>& type);

private:
    mutable Ref<MeshFilter> _filter;
    // Where the filter and its identity lie, taken with `_filter`, which keeps the identity. Only ever prefetched:
    // `_filter` says whether the filter still lives.
    mutable const MeshFilter* _filterAddress = nullptr;
    mutable const Identity* _filterIdentity = nullptr;
};

/// Draws its mesh in the rest pose: the bones are stored only.
class SkinnedRenderer final : public Renderer {
public:
    Ref<Mesh> mesh;
    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;

    Mesh* drawnMesh() const override { return mesh.get(); }

    static void describe(base::TypeBuilder<SkinnedRenderer>& type);
};

/// A strip through points. Stored only.
class LineRenderer final : public Renderer {
public:
    std::vector<Vec3> points;
    bool inWorldSpace = true;
    bool tilesTexture = false;  ///< Else it is stretched over the whole line.
    float widthScale = 1;

    static void describe(base::TypeBuilder<LineRenderer>& type);
};

/// A new scene object, named for the shape, with a mesh filter and a mesh renderer of one slot.
Ref<MeshRenderer> createPrimitive(Primitive shape, Ref<Material> material = nullptr);

}  // namespace host::gfx

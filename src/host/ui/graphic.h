#pragma once

#include "host/gfx/material.h"
#include "host/math/geometry.h"
#include "host/scene/behaviour.h"
#include "host/ui/vertex_helper.h"

namespace host::gfx {
class Camera;
}

namespace host::ui {

class BaseMeshEffect;

/// A press or release of the pointer on a UI element.
struct PointerEventData {
    Vec2 position{0};                   ///< Screen pixels, y up.
    Ref<gfx::Camera> pressEventCamera;  ///< Empty on an overlay canvas.
};

/// A UI element that builds a mesh, which the modifiers on its object then change in component order.
///
/// Marking it dirty defers the rebuild to just before rendering (or to `rebuildGraphics`), so that many changes in a
/// frame cost one build. The mesh keeps its storage between builds. It lies on an overlay canvas whose units are
/// screen pixels, at its object's position. Main thread.
class Graphic : public Behaviour {
public:
    const Color& color() const { return _color; }
    void setColor(const Color& color);
    /// Empty for the default UI material.
    const Ref<gfx::Material>& material() const { return _material; }
    void setMaterial(Ref<gfx::Material> material);
    /// What draws the element: its material, which no modifier here replaces.
    const Ref<gfx::Material>& materialForRendering() const { return _material; }
    /// In the element's local space.
    const Rect& rectangle() const { return _rectangle; }
    void setRectangle(const Rect& rectangle);

    /// Asks for a rebuild of the mesh.
    virtual void SetVerticesDirty();
    bool verticesDirty() const { return _dirty; }
    /// Builds the mesh now.
    void Rebuild();
    /// The mesh of the last build.
    const VertexHelper& mesh() const { return _mesh; }

    /// The point of the element's local space under a screen position.
    Vec2 screenPointToLocal(const Vec2& screenPoint, const Ref<gfx::Camera>& camera) const;

    static void describe(base::TypeBuilder<Graphic>& type);

protected:
    virtual void OnPopulateMesh(VertexHelper& builder) { builder.Clear(); }

    void onEnable() override { SetVerticesDirty(); }
    void onDisable() override { SetVerticesDirty(); }

private:
    Color _color = colors::white;
    Ref<gfx::Material> _material;
    Rect _rectangle{0, 0, 100, 100};
    VertexHelper _mesh;
    std::vector<Ref<BaseMeshEffect>> _effects;  ///< Kept for its storage.
    bool _dirty = false;
};

/// A behaviour that changes the mesh of the graphic on its object after each build.
class BaseMeshEffect : public Behaviour {
public:
    virtual void ModifyMesh(VertexHelper& builder) = 0;

    static void describe(base::TypeBuilder<BaseMeshEffect>& type);

protected:
    void onEnable() override { markGraphicDirty(); }
    void onDisable() override { markGraphicDirty(); }

private:
    void markGraphicDirty() const;
};

/// Builds every graphic that was marked dirty. The frame loop runs it before rendering.
void rebuildGraphics();

}  // namespace host::ui

#pragma once

#include "host/gfx/camera.h"
#include "host/gfx/material.h"
#include "host/gfx/renderer.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// On the shared bake object: draws one material over a full-view quad into a render target, with the object's
/// private orthographic camera, on demand. Main thread.
class TextureHandleRenderer final : public host::Behaviour {
public:
    host::Ref<host::gfx::Camera> m_pCamera;
    host::Ref<host::gfx::MeshRenderer> m_pQuadRenderer;

    /// Draws `pMaterial` over the whole of `pRenderTarget`, or of the previous target when it is null.
    void OnRender(const host::Ref<host::gfx::Material>& pMaterial,
                  const host::Ref<host::gfx::RenderTarget>& pRenderTarget, int nLayerMask);
    /// Caches the camera and makes the quad, on layer `nLayerMask` & 31; nothing once the camera is cached.
    void Init(int nLayerMask);
    const host::Ref<host::gfx::Camera>& GetCamera() const { return m_pCamera; }

    static void describe(base::TypeBuilder<TextureHandleRenderer>& type);

private:
    /// The pipeline draws nothing for a camera in its first render or at a new target size; such a bake runs twice.
    bool needsSecondRender();

    host::Vec2Int _renderedSize{-1, -1};  ///< Target size of the last bake; negative before the first.
};

}  // namespace ovix::render

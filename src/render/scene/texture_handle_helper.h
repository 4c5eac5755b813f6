#pragma once

#include "host/gfx/material.h"
#include "host/gfx/render_target.h"
#include "render/scene/texture_handle_renderer.h"

namespace ovix::render {

/// Bakes a material into a render target (decals, for example) through one shared bake object, made on first use and
/// kept for the rest of the run. Main thread.
class TextureHandleHelper {
public:
    /// Draws the material over the whole target; a null target means the previous one (the screen at first).
    static void OnRenderByMaterial(const host::Ref<host::gfx::Material>& pMaterial,
                                   const host::Ref<host::gfx::RenderTarget>& pRenderTarget);
    /// Makes the shared bake object once.
    static void Init();

    /// The index of the layer "ForDecal" once made; -1 before, or when there is no such layer.
    static int& m_nLayerMask();
    static host::Ref<TextureHandleRenderer>& m_pTextureHandleRenderer();
};

}  // namespace ovix::render

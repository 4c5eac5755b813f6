#pragma once

#include "base/type_fwd.h"
#include "host/gfx/camera.h"
#include "host/gfx/material.h"
#include "render/effects/target_lease.h"

namespace ovix::render {

/// A two-pass skin filter confined by a mask image. Game code owns it and calls it with an image; the result has the
/// screen's size and is held by the effect until its next run. Main thread.
class RealisticSkinEffect {
public:
    /// The authored parameters, by name.
    static void describe(base::TypeBuilder<RealisticSkinEffect>& type);

    bool m_bIsActive = false;  ///< Kept for the owner; the filter does not read it.
    float m_fLevel = 16;
    float m_fCorrection = 800;
    float m_fMaxdd = 0.001f;  ///< Largest depth difference.
    float m_fWidth = 1;
    host::Ref<host::gfx::Material> m_EffectsMaterial;
    host::Ref<host::gfx::RenderTarget> m_TempRenderTexture1;  ///< Only within a run.
    TargetLease m_pOutputRenderTexture;

    /// The camera is not read.
    const host::Ref<host::gfx::RenderTarget>& DoRealisticSkinEffect(const host::Ref<host::gfx::Texture>& source,
                                                                    const host::gfx::Camera& pCamera,
                                                                    const host::Ref<host::gfx::Texture>& pMaskTex);
    /// Needs the material, which `DoRealisticSkinEffect` makes.
    void SendDataToShader();
};

}  // namespace ovix::render

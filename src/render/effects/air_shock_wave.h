#pragma once

#include <vector>

#include "base/type_fwd.h"
#include "host/gfx/camera.h"
#include "host/gfx/material.h"
#include "render/effects/target_lease.h"

namespace ovix::render {

/// Distorts the screen with rings that spread from world positions. Game code owns it, adds waves and calls
/// `DoEffects` with an image; with no wave left it pauses and hands the image back untouched. Main thread.
class AirShockWave {
public:
    /// The authored parameters, by name; the waves and the pause are running state.
    static void describe(base::TypeBuilder<AirShockWave>& type);

    bool m_bIsActive = false;          ///< New waves are taken only while set.
    float m_fDiffusionSpeed = 0.1f;    ///< Radius growth per second, screen-relative.
    float m_fDistortionRange = 0.03f;  ///< Width of the ring.
    float m_fDistortionValue = 0.03f;
    float m_fMaxEffectRange = 0.3f;  ///< A wave ends past this radius.
    float m_fDepthTolerance = 1;
    bool m_bPause = false;  ///< Set once no wave is left.
    host::Ref<host::gfx::Material> m_EffectsMaterial;
    TargetLease m_pOutputRenderTexture;
    std::vector<host::Vec4> m_ShackWaveDataList;  ///< World position in x, y, z; radius in w.

    void AddNewWave(const host::Vec3& pos);
    /// Grows every wave and drops those past the range.
    void Run(float fDeltaTime);
    /// The distorted image at the screen's size, held by the effect until its next run; the source while paused.
    host::Ref<host::gfx::Texture> DoEffects(const host::Ref<host::gfx::Texture>& source,
                                            const host::gfx::Camera& pCamera);
    /// Needs the material, which `DoEffects` makes.
    void SendDataToShader();
};

}  // namespace ovix::render

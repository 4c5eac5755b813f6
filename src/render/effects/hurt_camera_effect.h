#pragma once

#include "host/gfx/material.h"
#include "host/gfx/texture.h"

namespace ovix::render {

/// The full-screen overlay shown while the player is hurt. Hits raise its strength, which then decays; while it is
/// above zero, each `DoEffect` draws the hurt texture over the current target. Game code owns it and calls `DoEffect`
/// once per frame while the camera that shows it renders. Main thread.
class HurtCameraEffect {
public:
    bool m_bIsActive = false;                             ///< Kept for the owner; the overlay does not read it.
    host::Ref<host::gfx::Texture> m_HurtCameraEffectTex;  ///< Set by the owner before the first draw.
    float m_fHurtCamerEffcetValue = 1;                    ///< Strength added per unit of hurt.
    float m_fHurtCamerEffcetResetSpeed = 1;               ///< Strength lost per second.
    host::Ref<host::gfx::Material> m_EffectsMaterial;
    float m_fCurrentHurtEffectValue = 0;  ///< 0 to 1.5.

    static constexpr float maximumStrength = 1.5f;

    void OnHurt(float fPrecent);
    /// Draws into the current target and lets the strength decay by the frame's time; `fDeltaTime` is not read.
    void DoEffect(float fDeltaTime);
    /// Needs the material: call `InitMaterial` first.
    void SendDataToShader();
    /// Binds the overlay texture only when it makes the material.
    void InitMaterial();
};

}  // namespace ovix::render

/*
 * Keeps one strength value that hits raise and time lowers, and draws a textured quad with it
 * while it is above zero. Drawing comes before the decay, so a hit is first shown at its full
 * strength. The material is made on the first draw, which is also when the overlay texture is
 * read.
 */
#include "render/effects/hurt_camera_effect.h"

#include <algorithm>

#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/gfx/immediate.h"
#include "render/effects/effect_material.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId hurtTexture{"_ActorHurtTex"};
    host::gfx::PropertyId alpha{"m_fActorHurtAlphaValue"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr float quadDepth = 0.11f;

}  // namespace

// Hits add up but stop at the cap: at 1.2, a hit adding 0.5 leaves 1.5 and not 1.7.
void HurtCameraEffect::OnHurt(float fPrecent) {
    m_fCurrentHurtEffectValue =
        std::min(maximumStrength, m_fCurrentHurtEffectValue + m_fHurtCamerEffcetValue * fPrecent);
}

void HurtCameraEffect::DoEffect(float /*fDeltaTime*/) {
    // Written as a negated comparison so that a strength that is not a number draws nothing
    // either.
    if (!host::application().isPlaying || !(m_fCurrentHurtEffectValue > 0)) return;
    InitMaterial();
    SendDataToShader();
    for (int pass = 0; pass < m_EffectsMaterial->passCount(); ++pass)
        host::gfx::immediate::drawQuad(m_EffectsMaterial, pass, quadDepth);
    m_fCurrentHurtEffectValue -= m_fHurtCamerEffcetResetSpeed * host::clock().deltaTime();
    if (m_fCurrentHurtEffectValue < 0) m_fCurrentHurtEffectValue = 0;
}

void HurtCameraEffect::SendDataToShader() { m_EffectsMaterial->setFloat(uniforms().alpha, m_fCurrentHurtEffectValue); }

// A texture assigned after the material exists is not picked up, as the early return skips the
// binding.
void HurtCameraEffect::InitMaterial() {
    if (m_EffectsMaterial) return;
    m_EffectsMaterial = makeEffectMaterial("Hidden/KVP/HurtCameraEffect");
    if (m_HurtCameraEffectTex) m_EffectsMaterial->setTexture(uniforms().hurtTexture, m_HurtCameraEffectTex);
}

}  // namespace ovix::render

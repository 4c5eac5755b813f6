/*
 * Keeps a list of expanding waves and draws them over an image in one blit. `AddNewWave` starts a
 * wave at radius zero and lifts the pause; `DoEffects` advances the waves through `Run`, sends
 * them to the material with the camera matrix, and draws into a leased target. `Run` sets the
 * pause again once the list is empty, which makes `DoEffects` return its source.
 */
#include "render/effects/air_shock_wave.h"

#include <algorithm>

#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/gfx/immediate.h"
#include "render/effects/effect_material.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId waveCount{"m_nShockWaveCount"};
    host::gfx::PropertyId waves{"m_ShackWaveData"};
    host::gfx::PropertyId viewProjection{"m_Mat_VP"};
    host::gfx::PropertyId maxRange{"m_fMaxEffectRange"};
    host::gfx::PropertyId distortionRange{"m_fDistortionRange"};
    host::gfx::PropertyId distortionValue{"m_fDistortionValue"};
    host::gfx::PropertyId depthTolerance{"m_fDepthTolerance"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

void AirShockWave::AddNewWave(const host::Vec3& pos) {
    if (!m_bIsActive) return;
    m_ShackWaveDataList.emplace_back(pos, 0.0f);
    m_bPause = false;
}

void AirShockWave::Run(float fDeltaTime) {
    if (m_bPause) return;
    // Each radius grows first and is then tested, in the same pass. With the default speed of 0.1
    // and range of 0.3, a wave lasts about three seconds.
    std::erase_if(m_ShackWaveDataList, [&](host::Vec4& wave) {
        wave.w += m_fDiffusionSpeed * fDeltaTime;
        return wave.w > m_fMaxEffectRange;
    });
    if (m_ShackWaveDataList.empty()) m_bPause = true;
}

host::Ref<host::gfx::Texture> AirShockWave::DoEffects(const host::Ref<host::gfx::Texture>& source,
                                                      const host::gfx::Camera& pCamera) {
    namespace gfx = host::gfx;
    if (m_bPause) return source;
    if (!m_EffectsMaterial) {
        m_EffectsMaterial = makeEffectMaterial("Hidden/KVP/AirShockWaveEffects");
        SendDataToShader();
    }
    // If this drops the last wave, the current frame is still drawn, with a count of zero; the
    // next call returns the source.
    Run(host::clock().deltaTime());
    const Uniforms& ids = uniforms();
    m_EffectsMaterial->setFloat(ids.waveCount, static_cast<float>(m_ShackWaveDataList.size()));
    // An empty list is not sent; the count of zero already tells the shader that there are no
    // waves.
    if (!m_ShackWaveDataList.empty()) m_EffectsMaterial->setVectors(ids.waves, m_ShackWaveDataList);
    m_EffectsMaterial->setMatrix(ids.viewProjection, pCamera.projection() * pCamera.worldToCamera());
    // The old lease ends before a new one is taken, so an image returned earlier must not be used
    // after this point.
    m_pOutputRenderTexture.reset();
    m_pOutputRenderTexture.reset(
        gfx::targetPool().take(host::screen().width, host::screen().height, 0, gfx::TargetFormat::HalfColor));
    SendDataToShader();
    gfx::immediate::blit(source, m_pOutputRenderTexture.get(), m_EffectsMaterial, 0);
    return m_pOutputRenderTexture.get();
}

// Runs before each draw, so parameters changed between frames take effect at the next one.
void AirShockWave::SendDataToShader() {
    const Uniforms& ids = uniforms();
    m_EffectsMaterial->setFloat(ids.maxRange, m_fMaxEffectRange);
    m_EffectsMaterial->setFloat(ids.distortionRange, m_fDistortionRange);
    m_EffectsMaterial->setFloat(ids.distortionValue, m_fDistortionValue);
    m_EffectsMaterial->setFloat(ids.depthTolerance, m_fDepthTolerance);
}

}  // namespace ovix::render

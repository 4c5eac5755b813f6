/*
 * Runs expanding waves that all live in one static list. DoWave appends a wave, RunWave ages each
 * one, starts the objects it reaches and erases it once it has ended, and render draws the
 * remaining ones one after another over the image. Drawing reads the radius and alpha that the
 * last RunWave left, so the advance has to come before the draw for a wave to move. The list has
 * no lock, so all of this must stay on one thread.
 */
#include "render/effects/post_wave_effect.h"

#include "host/scene/scene_object.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId centre{"m_CenterPos_PostWave"};
    gfx::PropertyId radius{"m_fWaveRadius_PostWave"};
    gfx::PropertyId thickness{"m_InThinknessData_PostWave"};
    gfx::PropertyId alpha{"m_fInAlpha_PostWave"};
    gfx::PropertyId fadeIn{"m_fFadeInDis_PostWave"};
    gfx::PropertyId color{"m_Color_PostWave"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr float capsuleHalfHeight = 10;

/// Reused by every wave's sweep, so that a warm frame allocates nothing.
std::vector<host::Ref<host::physics::Collider>>& sweepHits() {
    static std::vector<host::Ref<host::physics::Collider>> hits;
    return hits;
}

}  // namespace

std::vector<std::unique_ptr<PostWaveEffect::WaveData>>& PostWaveEffect::m_WaveDataList() {
    static std::vector<std::unique_ptr<WaveData>> waves;
    return waves;
}

void PostWaveEffect::DoWave(const PostWaveEffect& pPostWaveEffect, const host::Vec3& vecCenterPos) {
    // Radius, time and alpha keep their zero defaults here, so a new wave has no strength until
    // RunWave has advanced it once.
    auto wave = std::make_unique<WaveData>();
    wave->m_vecCenterPos = vecCenterPos;
    wave->m_Color = pPostWaveEffect.m_Color;
    wave->m_fSpeed = pPostWaveEffect.m_fSpeed;
    wave->m_fFadeInDis = pPostWaveEffect.m_fFadeInDis;
    wave->m_fKeepTime = pPostWaveEffect.m_fKeepTime;
    wave->m_fFadeOutTime = pPostWaveEffect.m_fFadeOutTime;
    wave->m_fInterThinkness = pPostWaveEffect.m_fInterThinkness;
    wave->m_fOuterThinkness = pPostWaveEffect.m_fOuterThinkness;
    wave->m_nWaveTestLayerMask = pPostWaveEffect.m_nWaveTestLayerMask;
    m_WaveDataList().push_back(std::move(wave));
}

void PostWaveEffect::RunWave(float fDeltaTime) {
    std::vector<std::unique_ptr<WaveData>>& waves = m_WaveDataList();
    // The index moves on only when the wave is kept: erasing shifts the next wave into the same
    // position, and stepping past it would skip its update.
    for (std::size_t i = 0; i < waves.size();) {
        if (RunWave(*waves[i], fDeltaTime)) {
            ++i;
        } else {
            waves[i]->m_ShowVanishObjMap.clear();
            waves.erase(waves.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

bool PostWaveEffect::RunWave(WaveData& pWaveData, float fDeltaTime) {
    WaveData& wave = pWaveData;
    wave.m_fWaveRadius += wave.m_fSpeed * fDeltaTime;
    wave.m_fTime += fDeltaTime;
    if (wave.m_fTime < wave.m_fKeepTime) {
        wave.m_fAlpha = 1;
    } else {
        // With a keep time of 10 and a fade-out of 1, a wave at 10.25 seconds has alpha 1 - 0.25 /
        // 1 = 0.75.
        const float fading = wave.m_fTime - wave.m_fKeepTime;
        // At the very end of a fade-out of no length this is 0 / 0; the wave is then fully faded.
        wave.m_fAlpha = fading == 0 && wave.m_fFadeOutTime == 0 ? 0 : 1 - fading / wave.m_fFadeOutTime;
    }
    // Past the end the alpha formula goes below zero, but the wave is dropped here before it can
    // be drawn. The comparison is strict, so a wave exactly at its end lives for one more draw at
    // alpha 0.
    if (wave.m_fTime > wave.m_fKeepTime + wave.m_fFadeOutTime) return false;
    // An empty mask can match no collider, so the physics query is skipped while the wave goes on.
    if (wave.m_nWaveTestLayerMask == 0) return true;

    std::vector<host::Ref<host::physics::Collider>>& hits = sweepHits();
    const host::Vec3 reach(0, capsuleHalfHeight, 0);
    // The radius also extends the capsule beyond its two end points: at radius 3 it reaches 13
    // units above and below the centre.
    host::physics::overlapCapsule(wave.m_vecCenterPos + reach, wave.m_vecCenterPos - reach, wave.m_fWaveRadius,
                                  wave.m_nWaveTestLayerMask, hits);
    for (const host::Ref<host::physics::Collider>& hit : hits) {
        if (!hit) continue;
        const host::Ref<ShowVanishObj> shown = hit->sceneObject().getComponent<ShowVanishObj>();
        // The insertion succeeds only the first time, so an object with several colliders, or one
        // that stays inside the growing capsule for many frames, is started once per wave. Another
        // wave has its own set and starts it again.
        if (shown && wave.m_ShowVanishObjMap.insert(shown).second) shown->ShowObj();
    }
    // Clearing drops the collider references but keeps the vector's capacity for the next sweep.
    hits.clear();
    return true;
}

void PostWaveEffect::ClearAllWaves() { m_WaveDataList().clear(); }

void PostWaveEffect::InitValue() {
    // The mask is one of the listed fields, so the copy from a default effect would reset it; it
    // is saved first and put back afterwards.
    const host::physics::LayerMask layers = m_nWaveTestLayerMask;
    copyFields(PostWaveEffect());
    m_nWaveTestLayerMask = layers;
}

bool PostWaveEffect::IsNeedRun() {
    // With an empty list render would record no blit and leave the output unwritten, so the
    // emptiness test also protects the image.
    return KorvanePipelineAsset::CurrentLightingAndFXEffectsManager() && !m_WaveDataList().empty();
}

void PostWaveEffect::lerpFields(const PostWaveEffect& from, const PostWaveEffect& to, float t) {
    ScreenEffect::lerpFields(from, to, t);
    // These two overwrite whatever the shared blend produced for them; a layer mask is a set of
    // bits and has no meaningful halfway value.
    m_strName = from.m_strName;
    m_nWaveTestLayerMask = from.m_nWaveTestLayerMask;
}

void PostWaveEffect::render(const host::Ref<gfx::RenderTarget>& source, const host::Ref<gfx::RenderTarget>& output,
                            KorvaneAdditionalCameraData& /*pCameraData*/, gfx::CommandBuffer& pCommandBuffer) {
    const Uniforms& ids = uniforms();
    const std::vector<std::unique_ptr<WaveData>>& waves = m_WaveDataList();
    m_WaveTargets.clear();
    m_WaveTargets.push_back(source);
    for (std::size_t i = 0; i < waves.size(); ++i) {
        const WaveData& wave = *waves[i];
        // The values are recorded in the command buffer between the blits, so each blit sees its
        // own wave's. The material is shared by all the blits and could hold only one set.
        pCommandBuffer.setVector(ids.centre, wave.m_vecCenterPos);
        pCommandBuffer.setFloat(ids.radius, wave.m_fWaveRadius);
        pCommandBuffer.setVector(ids.thickness, host::Vec4(wave.m_fInterThinkness, wave.m_fOuterThinkness, 0, 0));
        pCommandBuffer.setFloat(ids.alpha, wave.m_fAlpha);
        pCommandBuffer.setFloat(ids.fadeIn, wave.m_fFadeInDis);
        pCommandBuffer.setColor(ids.color, wave.m_Color);
        // Each wave draws over the previous result, and the last one writes the output. Three
        // waves go from source to slot 1, slot 1 to slot 2, and slot 2 to output, which takes two
        // temporary targets; a single wave takes none.
        if (i + 1 < waves.size()) {
            m_WaveTargets.push_back(HandleRenderTextures::GetTemporaryRT("PostWave", source->width(), source->height(),
                                                                         0, source->format()));
            pCommandBuffer.blit(m_WaveTargets[i], m_WaveTargets[i + 1], m_EffectsMaterial, 0);
        } else {
            pCommandBuffer.blit(m_WaveTargets[i], output, m_EffectsMaterial, 0);
        }
    }
    // Slot 0 is the source, which is not ours.
    for (std::size_t i = 1; i < m_WaveTargets.size(); ++i) releaseTarget(m_WaveTargets[i]);
    m_WaveTargets.clear();
}

}  // namespace ovix::render

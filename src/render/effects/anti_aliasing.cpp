/*
 * Smooths edges in up to two steps, each of which can be off: FXAA draws into a target that this
 * object holds, and TAA then blends that result with the camera's history. `DoEffect` checks
 * whether to run, makes sure that the material exists, and passes the output of one step to the
 * next. Both steps share one material and differ by pass index and keywords. The jitter index and
 * the history pair belong to the camera data, so they are kept per camera and not here.
 */
#include "render/effects/anti_aliasing.h"

#include "host/gfx/sample_scope.h"

#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {
namespace {

using host::gfx::Keyword;
using host::gfx::PropertyId;

struct Uniforms {
    PropertyId fxaaConfig{"KVP_FXAAConfig"};
    PropertyId fxaaConfig2{"KVP_FXAAConfig2"};
    PropertyId jitterGroup{"m_JitterGroup_TAA"};
    PropertyId jitterIndex{"m_JitterIndex_TAA"};
    PropertyId strength{"m_fStrength_TAA"};
    PropertyId brightnessDiff{"m_BrightnessDiff_TAA"};
    PropertyId history{"_History_TAA"};
    PropertyId flipping{"m_fFlipping_TAA"};
    Keyword medium{"AAQuality_Medium"};
    Keyword high{"AAQuality_High"};
    Keyword taaHigh{"AAQuality_TAA_High"};
    Keyword x2{"TAAOneFrameJitterCount_x2"};
    Keyword x4{"TAAOneFrameJitterCount_x4"};
    Keyword x6{"TAAOneFrameJitterCount_x6"};
    Keyword x8{"TAAOneFrameJitterCount_x8"};
    host::gfx::SampleName sample{"Anti-aliasing"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr int fxaaPass = 0;
constexpr int taaPass = 1;

}  // namespace

// Asks the manager's running copy, not this object, whose own levels are what `DoEffect` then goes
// by. A pipeline switch of zero turns both kinds off.
bool AntiAliasing::IsNeedRun() {
    const auto& manager = KorvanePipelineAsset::CurrentLightingAndFXEffectsManager();
    if (!manager || KorvanePipeline::m_OnAntiAliasing == 0) return false;
    const AntiAliasing& running = manager->AntiAliasing_Running();
    return running.m_nFXAAQuality != FXAAQuality::OFF || running.m_nTAAQuality != TAAQuality::OFF;
}

void AntiAliasing::InitMaterial() {
    if (!m_EffectsMaterial) m_EffectsMaterial = makeEffectMaterial("Hidden/KVP/AntiAliasing");
}

// The base blends all fields first, then three are overwritten. A name, a level and a count have
// no useful value in between, so they stay at those of `from` for any `t`.
void AntiAliasing::lerpFields(const AntiAliasing& from, const AntiAliasing& to, float t) {
    ScreenEffect::lerpFields(from, to, t);
    m_strName = from.m_strName;
    m_nTAAQuality = from.m_nTAAQuality;
    m_nJitterCount = from.m_nJitterCount;
}

void AntiAliasing::SetAAQuality(host::gfx::Material& material) const {
    const auto& ids = uniforms();
    // High and medium exclude each other, and low means that neither keyword is on. When the
    // wanted keyword is already on, nothing is touched; this relies on the two being changed
    // together, as they are here.
    switch (m_nFXAAQuality) {
        case FXAAQuality::High:
            if (!material.hasKeyword(ids.high)) {
                material.enableKeyword(ids.high);
                material.disableKeyword(ids.medium);
            }
            break;
        case FXAAQuality::Medium:
            if (!material.hasKeyword(ids.medium)) {
                material.enableKeyword(ids.medium);
                material.disableKeyword(ids.high);
            }
            break;
        case FXAAQuality::Low:
            material.disableKeyword(ids.high);
            material.disableKeyword(ids.medium);
            break;
        default: break;
    }
}

host::Ref<host::gfx::RenderTarget> AntiAliasing::DoEffect(const host::Ref<host::gfx::RenderTarget>& source,
                                                          KorvaneAdditionalCameraData& pCameraData,
                                                          host::gfx::CommandBuffer& pCommandBuffer,
                                                          host::gfx::RenderContext& pContext) {
    // Without a run the FXAA target is given back, and the caller continues with the source
    // itself.
    if (!source || !IsNeedRun()) {
        Release();
        return source;
    }
    // Must come before both steps, which use the material without checking it.
    InitMaterial();
    SendDataToShader();
    host::gfx::SampleScope sample(pContext, pCommandBuffer, uniforms().sample);
    host::Ref<host::gfx::RenderTarget> result = source;
    // The order matters: TAA takes the FXAA result as its source, so smoothed frames are what
    // enter the history.
    if (m_nFXAAQuality != FXAAQuality::OFF) result = DoFXAA(result, pCommandBuffer);
    if (m_nTAAQuality != TAAQuality::OFF) result = DoTAA(result, pCameraData, pCommandBuffer);
    sample.end();
    return result;
}

host::Ref<host::gfx::RenderTarget> AntiAliasing::DoFXAA(const host::Ref<host::gfx::RenderTarget>& source,
                                                        host::gfx::CommandBuffer& pCommandBuffer) {
    const auto& ids = uniforms();
    m_EffectsMaterial->setVector(ids.fxaaConfig, host::Vec4(m_fFixedThreshold_FXAA, m_fRelativeThreshold_FXAA,
                                                            m_fSubpixelBlending_FXAA, m_fBlendingStrength_FXAA));
    m_EffectsMaterial->setVector(ids.fxaaConfig2,
                                 host::Vec4(m_fEffectiveComparisonRange_FXAA, m_fConvolutionKernelRange, 0, 0));
    // Gives back the target of the previous run before taking a new one. The new target stays held
    // after the return, because the caller still reads from it.
    Release();
    SetAAQuality(*m_EffectsMaterial);
    m_pFXAARenderTexture = effects::takeLike("Anti-aliasing_FXAA", *source);
    pCommandBuffer.blit(source, m_pFXAARenderTexture, m_EffectsMaterial, fxaaPass);
    return m_pFXAARenderTexture;
}

host::Ref<host::gfx::RenderTarget> AntiAliasing::DoTAA(const host::Ref<host::gfx::RenderTarget>& source,
                                                       KorvaneAdditionalCameraData& pCameraData,
                                                       host::gfx::CommandBuffer& pCommandBuffer) {
    const auto& ids = uniforms();
    host::gfx::Material& material = *m_EffectsMaterial;
    material.setKeyword(ids.taaHigh, m_nTAAQuality != TAAQuality::Low);

    // Length of the jitter cycle in frames; it has to agree with the keyword chosen below.
    int loopFrames = 1;
    // Turns on at most one count keyword and the others off, since a keyword left from an earlier
    // setting would stay on the material. No count selects `x6`, so it is always among those
    // turned off.
    const auto jitterKeywords = [&](const Keyword* on, std::initializer_list<const Keyword*> off) {
        if (on) material.enableKeyword(*on);
        for (const Keyword* keyword : off) material.disableKeyword(*keyword);
    };
    switch (m_nJitterCount) {
        case TAAOneFrameJitterCount::_x1: jitterKeywords(nullptr, {&ids.x2, &ids.x4, &ids.x6, &ids.x8}); break;
        case TAAOneFrameJitterCount::_x2:
            jitterKeywords(&ids.x2, {&ids.x4, &ids.x6, &ids.x8});
            loopFrames = 2;
            break;
        case TAAOneFrameJitterCount::_x4:
            jitterKeywords(&ids.x4, {&ids.x2, &ids.x6, &ids.x8});
            loopFrames = 4;
            break;
        case TAAOneFrameJitterCount::_x8:
            jitterKeywords(&ids.x8, {&ids.x2, &ids.x4, &ids.x6});
            loopFrames = 8;
            break;
        default: break;
    }

    const int jitterIndex = pCameraData.RunTAAHistoryRT(source, pCommandBuffer, loopFrames);
    const auto width = static_cast<float>(source->width());
    const auto height = static_cast<float>(source->height());
    // Centres each point on zero and converts it from pixels to a fraction of the image, so the
    // shift stays within half a pixel. At 1920 by 1080 the second point, (0.25, 2/3), becomes
    // about (-0.00013, 0.00015). All eight entries are filled, whatever the cycle length.
    for (std::size_t i = 0; i < m_JitterGroup.size(); ++i)
        m_JitterGroup[i] = {(m_HaltonSequence[i].x - 0.5f) / width, (m_HaltonSequence[i].y - 0.5f) / height, 0, 0};
    material.setVectors(ids.jitterGroup, m_JitterGroup);
    material.setInt(ids.jitterIndex, jitterIndex);
    // Maps strength 0 to 0.1 and strength 1 to 0.01, so a higher strength sends a smaller number;
    // the default of 0.5 gives 0.055.
    material.setFloat(ids.strength, m_fStrength_TAA * 0.01f + (1 - m_fStrength_TAA) * 0.1f);
    material.setVector(ids.brightnessDiff, host::Vec4(m_BrightnessDiff_N_TAA, m_BrightnessDiff_F_TAA, m_BDChangeDis_TAA,
                                                      m_BDChangeSpeed_TAA));
    material.setTexture(ids.history, pCameraData.GetTAAHistoryRT_1());
    material.setFloat(ids.flipping, 1);

    // Reads one history target and writes the other, since a blit cannot safely sample the target
    // it draws into.
    pCommandBuffer.blit(source, pCameraData.GetTAAHistoryRT_0(), m_EffectsMaterial, taaPass);
    // After the switch, the image just drawn is the one fetched as `GetTAAHistoryRT_1`. It is
    // returned as the result and serves as history in the next run, so later steps must not draw
    // into it.
    pCameraData.SwitchTAART();
    return pCameraData.GetTAAHistoryRT_1();
}

}  // namespace ovix::render

/*
 * Builds the glow in three stages with one material: down a chain of levels, back up through it,
 * then a combine with the source into the output. On the way down a bright pass reads the previous
 * blurred level and a blur pass follows. The way up starts at the last level and adds the next
 * larger one at each step. The blurred levels stay in m_BloomRenderTextureList until the combine
 * is recorded, while m_SampleUp holds the two targets that the way up alternates between.
 */
#include "render/effects/bloom_effect.h"

#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId startPixelOffset{"m_fStartPixelOffset"};
    gfx::PropertyId intensity{"m_fIntensity"};
    gfx::PropertyId samplingContrast{"m_fSamplingContrast"};
    gfx::PropertyId saturation{"m_fSaturation"};
    gfx::PropertyId brightnessDiscard{"m_fBrightnessDiscard"};
    gfx::PropertyId darkAreaWeakened{"m_fDarkAreaWeakened"};
    gfx::PropertyId averageBrightness{"m_fAverageBrightness"};
    gfx::PropertyId doneLoopCount{"m_nDoneLoopCount_KVP_BloomEffect"};
    gfx::PropertyId finalGlow{"_FinalGlow_KVP_PostFX"};
    // Indexed by the numeric value of BlurType, so the order must follow that enum.
    std::array<gfx::Keyword, 4> blurTypes{"BlurType_Type_HorizontalFirstFast", "BlurType_Type_Cross",
                                          "BlurType_Type_HorizontalFirst", "BlurType_Type_9Pixel"};
    gfx::Keyword realistic{"OnRealisticToneMapping"};
    gfx::Keyword cartoon2{"OnCartoon2ToneMapping"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr int brightPass = 0;
constexpr int blurPass = 1;
constexpr int upSamplePass = 2;
constexpr int combinePass = 3;
constexpr int smallestSource = 10;  ///< Pixels; a source below this on an axis gets levels of this size there.

// The limit tests the source, not the result. A side of 9 gives 10 whatever the divisor, while a
// side of 12 with divisor 3 asks targetSide for 4.
int levelSide(int source, float divisor) {
    return source < smallestSource ? smallestSource : gfx::targetSide(static_cast<float>(source) / divisor);
}

}  // namespace

std::uint32_t BloomEffect::pipelineSwitch() { return KorvanePipeline::m_OnBloom; }

host::Vec2Int BloomEffect::levelSize(const gfx::RenderTarget& source, float divisor) {
    divisor = effects::positiveDivisor(divisor);
    return {levelSide(source.width(), divisor), levelSide(source.height(), divisor)};
}

void BloomEffect::writeValues(gfx::Material& material) {
    const Uniforms& ids = uniforms();
    material.setFloat(ids.startPixelOffset, m_fStartPixelOffset);
    material.setFloat(ids.intensity, m_fIntensity);
    // The contrast is turned round for the shader: a field of 1 sends 2.001 and a field of 3 sends
    // 0.001, so a higher setting sends a smaller number.
    material.setFloat(ids.samplingContrast, 3.001f - m_fSamplingContrast);
    material.setFloat(ids.saturation, m_fSaturation);
    material.setFloat(ids.brightnessDiscard, m_fBrightnessDiscard);
    material.setFloat(ids.darkAreaWeakened, m_fDarkAreaWeakened);
    const int blur = static_cast<int>(m_nBlurType);
    // One keyword goes on and the other three go off, so an earlier choice does not linger. A
    // value outside 0 to 3, such as Max, leaves them as they were.
    if (blur >= 0 && blur < static_cast<int>(ids.blurTypes.size()))
        for (int i = 0; i < static_cast<int>(ids.blurTypes.size()); ++i)
            material.setKeyword(ids.blurTypes[i], i == blur);
    // Cartoon has no keyword of its own: it is the state with both off. Max changes neither
    // keyword.
    switch (m_nColorType) {
        case ColorType::Realistic:
            material.setKeyword(ids.realistic, true);
            material.setKeyword(ids.cartoon2, false);
            break;
        case ColorType::Cartoon2:
            material.setKeyword(ids.cartoon2, true);
            material.setKeyword(ids.realistic, false);
            break;
        case ColorType::Cartoon:
            material.setKeyword(ids.realistic, false);
            material.setKeyword(ids.cartoon2, false);
            break;
        default: break;
    }
}

void BloomEffect::render(const host::Ref<gfx::RenderTarget>& source, const host::Ref<gfx::RenderTarget>& output,
                         KorvaneAdditionalCameraData& pCameraData, gfx::CommandBuffer& pCommandBuffer) {
    const Uniforms& ids = uniforms();
    float brightness = m_fAverageBrightness;
    // Auto ignores the fixed field: without a manager the brightness is 0. With one, the
    // measurement is requested before the value is read, both for the same camera.
    if (m_nAverageBrightnessType == AverageBrightnessType::Auto) {
        brightness = 0;
        if (const host::Ref<LightingAndFXEffectsManager>& manager =
                KorvanePipelineAsset::CurrentLightingAndFXEffectsManager()) {
            const host::Ref<gfx::Camera>& camera = pCameraData.GetBelongCamera();
            manager->ComputeAverageBrightness(source, m_fBrightnessChangeSpeed, camera);
            brightness = manager->GetBrightnessData(camera);
        }
    }
    m_EffectsMaterial->setFloat(ids.averageBrightness, brightness);

    // The glow needs one level at least.
    const int levels = std::clamp(m_nRadius, 1, effects::passLimit);
    gfx::TargetRef previous = source;
    for (int level = 0; level < levels; ++level) {
        // Sizes come from the source, not from the previous level, so rounding does not add up.
        // With a step of 1.5, a width of 1920 gives 1280, then 640.
        const host::Vec2Int size = levelSize(*source, m_fLevelDownValue * static_cast<float>(level + 1));
        host::Ref<gfx::RenderTarget> bright =
            HandleRenderTextures::GetTemporaryRT("Bloom SampleDown", size.x, size.y, 0, source->format());
        // Even counts mark bright passes and odd counts blurs: level 1 sets 2, then 3. Setting it
        // through the command buffer gives each blit the count recorded just before it.
        pCommandBuffer.setInt(ids.doneLoopCount, 2 * level);
        pCommandBuffer.blit(previous, bright, m_EffectsMaterial, brightPass);
        host::Ref<gfx::RenderTarget> blurred =
            HandleRenderTextures::GetTemporaryRT("Bloom SampleDown", size.x, size.y, 0, source->format());
        pCommandBuffer.setInt(ids.doneLoopCount, 2 * level + 1);
        pCommandBuffer.blit(bright, blurred, m_EffectsMaterial, blurPass);
        releaseTarget(bright);
        previous = blurred;
        m_BloomRenderTextureList.push_back(std::move(blurred));
    }

    // With a single level the loop below does not run, and this blurred level is the glow.
    host::Ref<gfx::RenderTarget> glow = m_BloomRenderTextureList.back();
    for (int k = levels, step = 0; k >= 2; --k, ++step) {
        // Two targets are needed because the pass reads the last glow while it writes the next.
        // With 4 levels, k runs 4, 3, 2 and writes A, B, A at the sizes of list entries 2, 1, 0. A
        // can be released at the third step because the glow is then in B.
        host::Ref<gfx::RenderTarget>& target = m_SampleUp[step % 2];
        releaseTarget(target);
        const host::Vec2Int size = levelSize(*source, m_fLevelDownValue * static_cast<float>(k - 1));
        target = HandleRenderTextures::GetTemporaryRT("Bloom SampleUp", size.x, size.y, 0, source->format());
        pCommandBuffer.setTexture(ids.finalGlow, glow);
        pCommandBuffer.blit(m_BloomRenderTextureList[k - 2], target, m_EffectsMaterial, upSamplePass);
        glow = target;
    }
    pCommandBuffer.setTexture(ids.finalGlow, glow);
    pCommandBuffer.blit(source, output, m_EffectsMaterial, combinePass);

    for (host::Ref<gfx::RenderTarget>& level : m_BloomRenderTextureList) releaseTarget(level);
    // The next run counts its entries from the front of the list, so it must start empty.
    m_BloomRenderTextureList.clear();
    for (host::Ref<gfx::RenderTarget>& target : m_SampleUp) releaseTarget(target);
}

void BloomEffect::Release() {
    MaterialEffect::Release();
    for (host::Ref<gfx::RenderTarget>& level : m_BloomRenderTextureList) releaseTarget(level);
    m_BloomRenderTextureList.clear();
    for (host::Ref<gfx::RenderTarget>& target : m_SampleUp) releaseTarget(target);
}

}  // namespace ovix::render

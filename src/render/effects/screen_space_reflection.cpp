/*
 * Traces reflections at a reduced size, blurs them back and forth between two temporary targets
 * and combines them with the source into the output. MaterialEffect::DoEffect drives this: it
 * makes the material, takes the output target and publishes the profile values through writeValues
 * before it calls render, so render can rely on the material being there. Values that depend on
 * the source size or the camera are set in render itself.
 */
#include "render/effects/screen_space_reflection.h"

#include <algorithm>

#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId farPlane{"m_FarPlaneSimulation"};
    gfx::PropertyId transparent{"m_fTransparent"};
    gfx::PropertyId vanishingDistance{"m_fVanishingDistance"};
    gfx::PropertyId depthThickness{"m_fDepthThickness"};
    gfx::PropertyId blurRange{"m_fBlurRange"};
    gfx::PropertyId stepSize{"m_fRayMarchingStepSize"};
    gfx::PropertyId lookingVanishing{"m_LookingVanishing"};
    gfx::PropertyId loopCount{"m_nLoopCount"};
    gfx::PropertyId texelSize{"m_TexelSize"};
    gfx::PropertyId normalsAndMask{"_NormalAndMaskTexture"};
    gfx::PropertyId reflectionMask{"_SSRMaskTexture"};
    gfx::PropertyId traced{"_SSRTex"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr int tracePass = 0;
constexpr int blurPass = 1;
constexpr int combinePass = 2;

}  // namespace

std::uint32_t ScreenSpaceReflection::pipelineSwitch() { return KorvanePipeline::m_OnScreenSpaceReflection; }

void ScreenSpaceReflection::copyFields(const ScreenSpaceReflection& from) {
    std::apply([&](auto... member) { ((this->*member = from.*member), ...); }, blended());
    m_nBlurCount = from.m_nBlurCount;
    m_bFarPlaneSimulation = from.m_bFarPlaneSimulation;
}

void ScreenSpaceReflection::lerpFields(const ScreenSpaceReflection& from, const ScreenSpaceReflection& to, float t) {
    // The blur count stays out of the tuple because it gets + 0.5f before the conversion: counts 1
    // and 2 at t = 0.5 give 1.5 + 0.5 = 2, where blend() would truncate to 1.
    std::apply([&](auto... member) { ((this->*member = effects::blend(from.*member, to.*member, t)), ...); },
               blended());
    // Rounded, unlike the other effects' counts.
    m_nBlurCount =
        base::saturate(std::lerp(static_cast<float>(from.m_nBlurCount), static_cast<float>(to.m_nBlurCount), t) + 0.5f);
    // Taken from `from` even at t = 1, whereas effects::blend would take a bool from `to`.
    m_bFarPlaneSimulation = from.m_bFarPlaneSimulation;
}

void ScreenSpaceReflection::writeValues(gfx::Material& material) {
    const Uniforms& ids = uniforms();
    material.setVector(ids.farPlane, host::Vec4(m_bFarPlaneSimulation ? 1.0f : 0.0f, m_fFarPlane, 0, 0));
    material.setFloat(ids.transparent, m_fTransparent);
    material.setFloat(ids.vanishingDistance, m_fVanishingDistance);
    material.setFloat(ids.depthThickness, m_fDepthThickness);
    material.setFloat(ids.blurRange, m_fBlurRange);
    material.setFloat(ids.stepSize, m_fRayMarchingStepSize);
    // Down goes first, the reverse of the order in which the members are declared.
    material.setVector(ids.lookingVanishing, host::Vec4(m_fLookingDownVanishing, m_fLookingUpVanishing, 0, 0));
}

void ScreenSpaceReflection::render(const host::Ref<gfx::RenderTarget>& source,
                                   const host::Ref<gfx::RenderTarget>& output, KorvaneAdditionalCameraData& pCameraData,
                                   gfx::CommandBuffer& pCommandBuffer) {
    const Uniforms& ids = uniforms();
    const float traceWidth = m_fSampleDownValue * static_cast<float>(source->width());
    const float traceHeight = m_fSampleDownValue * static_cast<float>(source->height());
    const float shortSide = static_cast<float>(base::saturate(std::min(traceWidth, traceHeight)));
    // With the default values a 1920 x 1080 source is traced at 288 x 162, so the count is 162 x
    // 1.4142136 / 1, truncated to 229; a step of 2 gives 114. A step of 0 or less, or NaN, divides
    // as 1.
    m_EffectsMaterial->setInt(
        ids.loopCount, base::saturate(shortSide * 1.4142136f / effects::positiveDivisor(m_fRayMarchingStepSize)));
    m_EffectsMaterial->setVector(ids.texelSize, host::Vec4(traceWidth, traceHeight, 0, 0));
    const int width = gfx::targetSide(traceWidth);
    const int height = gfx::targetSide(traceHeight);
    std::array<host::Ref<gfx::RenderTarget>, 2> temps{
        HandleRenderTextures::GetTemporaryRT("SSR_Temp_1", width, height, 0, source->format()),
        HandleRenderTextures::GetTemporaryRT("SSR_Temp_2", width, height, 0, source->format())};
    // Bound on each run, because these targets belong to the camera being rendered while the
    // material belongs to the effect.
    m_EffectsMaterial->setTexture(ids.normalsAndMask, pCameraData.RenderTextures()[1]);
    m_EffectsMaterial->setTexture(ids.reflectionMask, pCameraData.RenderTextures()[2]);

    pCommandBuffer.blit(source, temps[0], m_EffectsMaterial, tracePass);
    int last = 0;
    // Each pass reads the target written last and writes the other one: a count of 3 goes 0 to 1,
    // 1 to 0, 0 to 1. A count of 0 or less leaves `last` at 0, and the trace is combined
    // unblurred.
    for (int i = 0; i < std::min(m_nBlurCount, effects::passLimit); ++i) {
        pCommandBuffer.blit(temps[last], temps[1 - last], m_EffectsMaterial, blurPass);
        last = 1 - last;
    }
    m_EffectsMaterial->setTexture(ids.traced, temps[last]);
    pCommandBuffer.blit(source, output, m_EffectsMaterial, combinePass);
    for (host::Ref<gfx::RenderTarget>& temp : temps) releaseTarget(temp);
}

}  // namespace ovix::render

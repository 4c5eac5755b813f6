/*
 * Records one ray march per god-ray light, then a run of blurs and a final combine with the source
 * image. The marches form a chain: each light's values are recorded just before its own march,
 * which also gets the previous march as a texture, so the last target holds the sum. All passes
 * share one material, so whatever differs between lights travels through the command buffer and
 * not through the material. The march targets sit in a member list that is filled and emptied
 * within one run.
 */
#include "render/effects/god_ray_effects.h"

#include <array>
#include <cmath>

#include "host/gfx/camera.h"
#include "host/gfx/light.h"
#include "host/math/scalar.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/kvp_additional_light_data.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId cameraDir{"m_CameraDir"};
    gfx::PropertyId value{"m_fValue_GodRayEffects"};
    gfx::PropertyId maxDistance{"m_fMaxDistance_GodRayEffects"};
    gfx::PropertyId raytraceCount{"m_nRaytraceCount_GodRayEffects"};
    gfx::PropertyId sideIncrease{"m_fSideInCrease_GodRayEffects"};
    gfx::PropertyId inShadows{"m_fInShadows_GodRayEffects"};
    gfx::PropertyId inShadowsReduce{"m_fInShadowsReduce_GodRayEffects"};
    gfx::PropertyId inShadowsMiddle{"m_fInShadowsMiddle_GodRayEffects"};
    gfx::PropertyId attenuation{"m_fAttenuation_GodRayEffects"};
    gfx::PropertyId airTurbidity{"m_fAirTurbidity_GodRayEffects"};
    gfx::PropertyId particlesValue{"m_ParticlesValue"};
    gfx::PropertyId particlesSize{"m_ParticlesSize"};
    gfx::PropertyId airSpeed{"m_fAirSpeed"};
    gfx::PropertyId loopRange{"m_LoopRange_GodRayEffects"};
    gfx::PropertyId scattering{"m_MieScatteringFactor_GodRayEffects"};
    gfx::PropertyId lightIndex{"m_nLightIndex_GodRayEffects"};
    gfx::PropertyId firstLight{"m_bFirstLight_GodRayEffects"};
    gfx::PropertyId lastMarch{"_GodRayTexLast_GodRayEffects"};
    gfx::PropertyId rays{"_GodRayTex"};
    gfx::Keyword shadows{"OnShadows_GodRayEffects"};
    gfx::Keyword directional{"DirectionalLight_GodRayEffects"};
};

// The ids are made on first use and shared by all instances from then on.
const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

// These numbers must follow the order of the passes in the shader that the class names.
constexpr int marchPass = 0;
constexpr int blurPass = 1;
constexpr int combinePass = 2;

host::Ref<gfx::RenderTarget> takeBlur(float width, float height) {
    return HandleRenderTextures::GetTemporaryRT("GodRay Blur", gfx::targetSide(width), gfx::targetSide(height), 0,
                                                gfx::TargetFormat::Default);
}

}  // namespace

std::uint32_t GodRayEffects::pipelineSwitch() { return KorvanePipeline::m_OnAirDisturbance; }

// Values that depend on the light are recorded in the command buffer, so they change in step with
// the marches. Those set on the material come from the camera or the effect alone and are the same
// for each light of a run, so setting them again does no harm.
void GodRayEffects::SendDataToShader(KorvaneAdditionalCameraData& pCameraData, KVPAdditionalLightData& pLightData,
                                     gfx::CommandBuffer& pCommandBuffer) {
    InitMaterial();
    const Uniforms& ids = uniforms();
    const host::Ref<gfx::Camera>& camera = pCameraData.GetBelongCamera();
    m_EffectsMaterial->setVector(ids.cameraDir, camera->transform().forward());

    const float maxDistance = m_fMaxDistance * pLightData.m_fMaxDistance_GR;
    const int steps = base::saturate(pLightData.m_fRaytraceCount_GR * static_cast<float>(m_nRaytraceCount));
    // With the default strength of 0.01 the factor of 500 gives five times the light's own value.
    pCommandBuffer.setFloat(ids.value, pLightData.m_fValue_GR * m_fValue * 500);
    pCommandBuffer.setFloat(ids.maxDistance, maxDistance);
    pCommandBuffer.setInt(ids.raytraceCount, steps);
    pCommandBuffer.setFloat(ids.sideIncrease, std::min(2.0f, m_fSideInCrease * pLightData.m_fSideInCrease_GR));
    pCommandBuffer.setFloat(ids.inShadows, m_fInShadows * pLightData.m_fInShadows_GR);
    pCommandBuffer.setFloat(ids.inShadowsReduce, m_fInShadowsReduce * pLightData.m_fInShadowsReduce_GR);
    // This value has no per-light factor; scaling by 0.99 keeps a setting of 1 just below 1, and
    // the default 0.3 becomes 0.297.
    pCommandBuffer.setFloat(ids.inShadowsMiddle, m_fInShadowsMiddle * 0.99f);
    // The tenth root flattens the range, so small settings still count: a product of 0.24 gives
    // about 0.87 and one of 0.024 about 0.69. Products above 1 end at 1.
    pCommandBuffer.setFloat(ids.attenuation,
                            std::min(1.0f, std::pow(m_fAttenuation * pLightData.m_fAttenuation_GR, 0.1f)));
    pCommandBuffer.setFloat(ids.airTurbidity, std::min(1.0f, m_fAirTurbidity * pLightData.m_fAirTurbidity_GR));
    m_EffectsMaterial->setFloat(ids.particlesValue, m_ParticlesValue);
    m_EffectsMaterial->setFloat(ids.particlesSize, m_ParticlesSize);
    m_EffectsMaterial->setVector(ids.airSpeed, host::Vec3(m_fAirSpeed_X, m_fAirSpeed_Y, m_fAirSpeed_Z));

    // The loop range is worked out from the same distance and step count that were recorded above;
    // change them together or the march and its range no longer agree.
    pCommandBuffer.setVector(ids.loopRange, pLightData.GetGodRayLoopRange(*camera, maxDistance, steps));
    const gfx::Light& light = *pLightData.GetBelongLight();
    // Both keywords are written for every light, on or off, so that a light without shadows does
    // not inherit the variant of the light before it.
    pCommandBuffer.setKeyword(ids.shadows, light.castsShadows);
    pCommandBuffer.setKeyword(ids.directional, light.type == gfx::LightType::Directional);
    const float g = std::min(1.0f, m_fMieScatteringFactor * pLightData.m_fMieScatteringFactor_GR);
    // The terms that depend only on g are worked out once here. For g = 0.5 they are about 0.196,
    // 1.25 and 1; at the cap of g = 1 the first becomes 0.
    pCommandBuffer.setVector(ids.scattering, host::Vec4((1 - g) * (1 - g) * 0.25f * host::pi, 1 + g * g, 2 * g, 0));
}

host::Ref<gfx::RenderTarget> GodRayEffects::DoEffect(const host::Ref<gfx::RenderTarget>& source,
                                                     KorvaneAdditionalCameraData& pCameraData,
                                                     gfx::CommandBuffer& pCommandBuffer, gfx::RenderContext& pContext) {
    // render needs at least one light, because it blurs the last entry of the march list. A null
    // source or an effect that need not run still goes to the base class, which decides what to
    // return.
    if (source && IsNeedRun() && pCameraData.LightsForGodRayList().empty()) return source;
    return MaterialEffect::DoEffect(source, pCameraData, pCommandBuffer, pContext);
}

void GodRayEffects::render(const host::Ref<gfx::RenderTarget>& source, const host::Ref<gfx::RenderTarget>& output,
                           KorvaneAdditionalCameraData& pCameraData, gfx::CommandBuffer& pCommandBuffer) {
    const Uniforms& ids = uniforms();
    const float width = static_cast<float>(source->width());
    const float height = static_cast<float>(source->height());
    const float a = m_fSampleDownValue * width;
    const float b = m_fSampleDownValue * height;
    const std::vector<host::Ref<KVPAdditionalLightData>>& lights = pCameraData.LightsForGodRayList();
    // All march targets are taken before the first march, at the reduced size, so that target i
    // belongs to light i and march i can read target i - 1.
    for (std::size_t i = 0; i < lights.size(); ++i)
        m_GodRayTextureList.push_back(HandleRenderTextures::GetTemporaryRT(
            "GodRay", gfx::targetSide(a), gfx::targetSide(b), 0, gfx::TargetFormat::Default));
    // The blur sizes climb from march size towards source size. For a 1920 by 1080 source at 0.5
    // the widths are 960, 960, 1280 and 1600, and the heights 540, 540, 720 and 900; the combine
    // pass covers the last step.
    std::array<host::Ref<gfx::RenderTarget>, 4> blurs{takeBlur(a, b), takeBlur(a, b),
                                                      takeBlur(a + (width - a) / 3, b + (height - b) / 3),
                                                      takeBlur(a + 2 * (width - a) / 3, b + 2 * (height - b) / 3)};

    for (std::size_t i = 0; i < lights.size(); ++i) {
        SendDataToShader(pCameraData, *lights[i], pCommandBuffer);
        pCommandBuffer.setFloat(ids.lightIndex, static_cast<float>(lights[i]->GodRayData().m_nLightIndex));
        // The first march has nothing before it to add to. The flag tells the shader so, since the
        // texture slot may still hold a target from an earlier run.
        if (i == 0) {
            pCommandBuffer.setInt(ids.firstLight, 1);
        } else {
            pCommandBuffer.setTexture(ids.lastMarch, m_GodRayTextureList[i - 1]);
            pCommandBuffer.setInt(ids.firstLight, 0);
        }
        pCommandBuffer.blit(nullptr, m_GodRayTextureList[i], m_EffectsMaterial, marchPass);
    }
    // Only the last target is blurred, as it already contains the light of all the marches before
    // it.
    pCommandBuffer.blit(m_GodRayTextureList.back(), blurs[0], m_EffectsMaterial, blurPass);
    for (std::size_t i = 1; i < blurs.size(); ++i)
        pCommandBuffer.blit(blurs[i - 1], blurs[i], m_EffectsMaterial, blurPass);
    m_EffectsMaterial->setTexture(ids.rays, blurs.back());
    pCommandBuffer.blit(source, output, m_EffectsMaterial, combinePass);

    // The targets go back only after the last command that uses them has been recorded.
    for (host::Ref<gfx::RenderTarget>& blur : blurs) releaseTarget(blur);
    for (host::Ref<gfx::RenderTarget>& march : m_GodRayTextureList) releaseTarget(march);
    // The list must be empty for the next run: leftover entries would come first, and the index of
    // a light would then point at a target already released.
    m_GodRayTextureList.clear();
}

}  // namespace ovix::render

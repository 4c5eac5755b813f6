#pragma once

#include <vector>

#include "render/effects/velmir_effects.h"

namespace ovix::render {

class KVPAdditionalLightData;

/// Light shafts: for each of the camera's god-ray lights it marches the light's scattering into a small target, each
/// march adding to the one before; the sum is blurred back up to screen size in thirds and added to the image. In the
/// post chain it comes after motion blur; it has no switch of its own and uses air disturbance's. Main thread.
class GodRayEffects final : public MaterialEffect<GodRayEffects> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<GodRayEffects>& type);

    // The type has no member of its own; this is the value it has always reported.
    GodRayEffects() : MaterialEffect(EffectType::AmbientOcclusion) {}

    float m_fSampleDownValue = 0.5f;  ///< March targets relative to the source.
    float m_fValue = 0.01f;
    float m_fMaxDistance = 20;
    int m_nRaytraceCount = 20;
    float m_fMieScatteringFactor = 0.5f;
    float m_fSideInCrease = 0.5f;
    float m_fInShadows = 30;
    float m_fInShadowsReduce = 10;
    float m_fInShadowsMiddle = 0.3f;
    float m_fAttenuation = 0.24f;
    float m_fAirTurbidity = 0;
    float m_ParticlesValue = 1;
    float m_ParticlesSize = 15;
    float m_fAirSpeed_X = 0;
    float m_fAirSpeed_Y = 0;
    float m_fAirSpeed_Z = 0;
    std::vector<host::Ref<host::gfx::RenderTarget>> m_GodRayTextureList;  ///< One march target per light, in a run.

    /// With no god-ray light the source passes through and the earlier output stays.
    host::Ref<host::gfx::RenderTarget> DoEffect(const host::Ref<host::gfx::RenderTarget>& source,
                                                KorvaneAdditionalCameraData& pCameraData,
                                                host::gfx::CommandBuffer& pCommandBuffer,
                                                host::gfx::RenderContext& pContext) override;
    /// One light's values: its own factors times the effect's, recorded as globals between the marches.
    void SendDataToShader(KorvaneAdditionalCameraData& pCameraData, KVPAdditionalLightData& pLightData,
                          host::gfx::CommandBuffer& pCommandBuffer);
    using MaterialEffect::SendDataToShader;

    static constexpr const char* shaderName = "Hidden/KVP/GodRayEffects";
    static constexpr const char* sampleName = "GodRay";
    static constexpr const char* targetName = "GodRay Out";
    static std::uint32_t pipelineSwitch();
    static constexpr auto fields() {
        return std::tuple{&GodRayEffects::m_fSampleDownValue,     &GodRayEffects::m_fValue,
                          &GodRayEffects::m_fMaxDistance,         &GodRayEffects::m_nRaytraceCount,
                          &GodRayEffects::m_fMieScatteringFactor, &GodRayEffects::m_fSideInCrease,
                          &GodRayEffects::m_fInShadows,           &GodRayEffects::m_fInShadowsReduce,
                          &GodRayEffects::m_fInShadowsMiddle,     &GodRayEffects::m_fAttenuation,
                          &GodRayEffects::m_fAirTurbidity,        &GodRayEffects::m_ParticlesValue,
                          &GodRayEffects::m_ParticlesSize,        &GodRayEffects::m_fAirSpeed_X,
                          &GodRayEffects::m_fAirSpeed_Y,          &GodRayEffects::m_fAirSpeed_Z};
    }
    /// Every value goes per light; this has nothing to write.
    void writeValues(host::gfx::Material& /*material*/) {}
    void render(const host::Ref<host::gfx::RenderTarget>& source, const host::Ref<host::gfx::RenderTarget>& output,
                KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer);
};

}  // namespace ovix::render

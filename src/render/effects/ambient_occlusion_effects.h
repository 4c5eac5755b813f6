#pragma once

#include "host/math/color.h"
#include "render/effects/velmir_effects.h"

namespace ovix::render {

/// Screen-space ambient occlusion: darkens the image towards a shadow colour, estimated from the normals target or
/// from depth, in one pass at full size or through a smaller occlusion layer. In the post chain it follows
/// anti-aliasing. Main thread.
class AmbientOcclusionEffects final : public MaterialEffect<AmbientOcclusionEffects> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<AmbientOcclusionEffects>& type);

    enum class AOTypeEnum : int { ByNormal = 0, ByDepth = 1, Max = 2 };

    AmbientOcclusionEffects() : MaterialEffect(EffectType::AmbientOcclusion) {}

    AOTypeEnum m_nAOTypeEnum = AOTypeEnum::ByNormal;
    float m_fSamplingAccuracy = 1;  ///< Size of the occlusion layer; exactly 1 draws in one pass.
    float m_fPixelOffset = 1;       ///< At a short side of 1080 pixels.
    int m_nSegment = 6;             ///< Samples.
    host::Color m_ShadowColor = host::colors::black;
    float m_fDepthDifferenceRange = 0.2f;
    float m_fEffectiveRange = 10;
    float m_fAttenuationRange = 10;
    bool m_bOnMaskTex = false;

    static constexpr const char* shaderName = "Hidden/KVP/AmbientOcclusionEffects";
    static constexpr const char* sampleName = "SSAO";
    static constexpr const char* targetName = "SSAO Out";
    static std::uint32_t pipelineSwitch();
    static void setZeroStrength(AmbientOcclusionEffects& zero) { zero.m_ShadowColor = host::colors::white; }
    static constexpr auto fields() {
        using E = AmbientOcclusionEffects;
        return std::tuple{&E::m_nAOTypeEnum,     &E::m_fSamplingAccuracy, &E::m_fPixelOffset,
                          &E::m_nSegment,        &E::m_ShadowColor,       &E::m_fDepthDifferenceRange,
                          &E::m_fEffectiveRange, &E::m_fAttenuationRange, &E::m_bOnMaskTex};
    }
    void writeValues(host::gfx::Material& material);
    void render(const host::Ref<host::gfx::RenderTarget>& source, const host::Ref<host::gfx::RenderTarget>& output,
                KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer);
};

}  // namespace ovix::render

#pragma once

#include "render/effects/velmir_effects.h"

namespace ovix::render {

/// Screen-space reflection: traced at a reduced size, blurred, and combined with the image, using the camera's
/// normals-and-mask and reflection-mask targets. In the post chain it follows the palette. Main thread.
class ScreenSpaceReflection final : public MaterialEffect<ScreenSpaceReflection> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<ScreenSpaceReflection>& type);

    ScreenSpaceReflection() : MaterialEffect(EffectType::ScreenSpaceReflection) {}

    float m_fSampleDownValue = 0.15f;  ///< Trace size relative to the source.
    float m_fTransparent = 1;          ///< Strength.
    float m_fDepthThickness = 0.2f;
    float m_fVanishingDistance = 1;
    float m_fLookingUpVanishing = 0.5f;
    float m_fLookingDownVanishing = 0.5f;
    float m_fRayMarchingStepSize = 1;
    int m_nBlurCount = 1;
    float m_fBlurRange = 1.3f;
    bool m_bFarPlaneSimulation = false;
    float m_fFarPlane = 20;

    static constexpr const char* shaderName = "Hidden/KVP/ScreenSpaceReflectionEffect";
    static constexpr const char* sampleName = "SSR";
    static constexpr const char* targetName = "SSR";
    static std::uint32_t pipelineSwitch();
    static void setZeroStrength(ScreenSpaceReflection& zero) { zero.m_fTransparent = 0; }
    void copyFields(const ScreenSpaceReflection& from);
    void lerpFields(const ScreenSpaceReflection& from, const ScreenSpaceReflection& to, float t);
    void writeValues(host::gfx::Material& material);
    void render(const host::Ref<host::gfx::RenderTarget>& source, const host::Ref<host::gfx::RenderTarget>& output,
                KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer);

private:
    static constexpr auto blended() {
        using E = ScreenSpaceReflection;
        return std::tuple{&E::m_fSampleDownValue,     &E::m_fTransparent,        &E::m_fDepthThickness,
                          &E::m_fVanishingDistance,   &E::m_fLookingUpVanishing, &E::m_fLookingDownVanishing,
                          &E::m_fRayMarchingStepSize, &E::m_fBlurRange,          &E::m_fFarPlane};
    }
};

}  // namespace ovix::render

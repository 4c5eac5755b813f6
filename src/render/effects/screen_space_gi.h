#pragma once

#include <array>

#include "host/math/vector.h"
#include "render/effects/velmir_effects.h"

namespace ovix::render {

/// Screen-space global illumination: traces indirect light in four screen directions into the camera's history pair,
/// blurs it and combines it with the image. In the post chain it follows bloom. Main thread.
class ScreenSpaceGI final : public MaterialEffect<ScreenSpaceGI> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<ScreenSpaceGI>& type);

    ScreenSpaceGI() : MaterialEffect(EffectType::ScreenSpaceGI) {}

    float m_fValue = 1;  ///< Strength.
    float m_fEffectiveBrightness = 0.2f;
    float m_fAttenuationDis = 10;
    float m_fSampleDownValue = 0.1f;  ///< Trace size relative to the source.
    float m_fDepthThickness = 0.2f;
    float m_fRayMarchingStepSize = 1;
    int m_nMarchingPixelCount = 5;  ///< March length at a short side of 1080 pixels.
    int m_nBlurCount = 1;
    float m_fBlurRange = 1.3f;
    float m_fDepthDifference = 0.06f;
    float m_fUVDifference = 0.01f;
    std::array<host::Vec4, 12> m_TestDirArray{};  ///< Trace directions; the first four are used.
    int m_nTestDirCount = 0;

    static constexpr const char* shaderName = "Hidden/KVP/ScreenSpaceGI";
    static constexpr const char* sampleName = "SSGI";
    static constexpr const char* targetName = "SSGI Final";
    static std::uint32_t pipelineSwitch();
    static constexpr auto fields() {
        using E = ScreenSpaceGI;
        return std::tuple{
            &E::m_fValue,          &E::m_fEffectiveBrightness, &E::m_fAttenuationDis,     &E::m_fSampleDownValue,
            &E::m_fDepthThickness, &E::m_fRayMarchingStepSize, &E::m_nMarchingPixelCount, &E::m_nBlurCount,
            &E::m_fBlurRange,      &E::m_fDepthDifference,     &E::m_fUVDifference};
    }
    void writeValues(host::gfx::Material& material);
    void render(const host::Ref<host::gfx::RenderTarget>& source, const host::Ref<host::gfx::RenderTarget>& output,
                KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer);
};

}  // namespace ovix::render

#pragma once

#include <array>
#include <vector>

#include "render/effects/velmir_effects.h"

namespace ovix::render {

/// Blurs the image by depth around a focus distance: a chain of blurs at a reduced size, then a combine with the sharp
/// image and the depth. In the post chain it follows the post waves. Main thread.
class DepthFieldEffect final : public MaterialEffect<DepthFieldEffect> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<DepthFieldEffect>& type);

    DepthFieldEffect() : MaterialEffect(EffectType::DepthField) {}

    float m_fGosiValue = 1;  ///< Spread of the 3 x 3 blur kernel.
    float m_fBlurValue = 0.1f;
    float m_fPixelOffset = 1;  ///< In pixels.
    float m_fEyePos = 0;       ///< Focus distance.
    float m_fNotBlurRange = 0.2f;
    float m_fBlurChangeRange = 1;
    int m_nRadius = 1;  ///< Blur passes; below 1 runs as 1.
    float m_fSamplingAccuracy = 1;
    std::vector<host::Ref<host::gfx::RenderTarget>> m_TempRenderTextureList;  ///< Only within a run.
    std::array<float, 9> m_GosiMatrix3x3_Array{};                             ///< Kernel weights, row by row.

    /// Fills the kernel weights from a spread: corners, edges and centre that sum to 1.
    void CreateGosiValue(float fValue);

    void Release() override;

    static constexpr const char* shaderName = "Hidden/KVP/DepthFieldEffects";
    static constexpr const char* sampleName = "Depth Field";
    static constexpr const char* targetName = "DepthField Output";
    static host::gfx::AnyFormat outputFormat(const host::gfx::RenderTarget& /*source*/) {
        return host::gfx::TargetFormat::Default;
    }
    static std::uint32_t pipelineSwitch();
    static void setZeroStrength(DepthFieldEffect& zero) { zero.m_fBlurValue = 0; }
    static constexpr auto fields() {
        return std::tuple{&DepthFieldEffect::m_fGosiValue,    &DepthFieldEffect::m_fBlurValue,
                          &DepthFieldEffect::m_fPixelOffset,  &DepthFieldEffect::m_fEyePos,
                          &DepthFieldEffect::m_fNotBlurRange, &DepthFieldEffect::m_fBlurChangeRange,
                          &DepthFieldEffect::m_nRadius,       &DepthFieldEffect::m_fSamplingAccuracy};
    }
    void writeValues(host::gfx::Material& material);
    void render(const host::Ref<host::gfx::RenderTarget>& source, const host::Ref<host::gfx::RenderTarget>& output,
                KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer);
};

}  // namespace ovix::render

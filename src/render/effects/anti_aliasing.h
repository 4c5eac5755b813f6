#pragma once

#include <array>
#include <string>

#include "render/effects/velmir_effects.h"

namespace ovix::render {

/// The chain's first step: fast approximate anti-aliasing at three levels, then temporal anti-aliasing over an
/// eight-point jitter sequence with the camera's history pair. Named settings live in the effects manager, which runs
/// one copy of them; its own active flag is not read. Main thread.
class AntiAliasing final : public ScreenEffect<AntiAliasing> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<AntiAliasing>& type);

    enum class FXAAQuality : int { OFF = 0, Low = 1, Medium = 2, High = 3 };
    enum class TAAQuality : int { OFF = 0, Low = 1, High = 2 };
    enum class TAAOneFrameJitterCount : int { _x1 = 0, _x2 = 1, _x4 = 2, _x8 = 3 };

    AntiAliasing() : ScreenEffect(EffectType::AntiAliasing) {}

    /// Whether the current manager's running settings ask for either kind.
    bool IsNeedRun() override;
    host::Ref<host::gfx::RenderTarget> DoEffect(const host::Ref<host::gfx::RenderTarget>& source,
                                                KorvaneAdditionalCameraData& pCameraData,
                                                host::gfx::CommandBuffer& pCommandBuffer,
                                                host::gfx::RenderContext& pContext) override;
    /// Only makes the material; the values go with each run.
    void SendDataToShader() override { InitMaterial(); }
    void Release() override { releaseTarget(m_pFXAARenderTexture); }

    void InitMaterial();
    /// The FXAA level's keywords on that material; `OFF` changes nothing.
    void SetAAQuality(host::gfx::Material& material) const;
    float CurrentValue() const { return m_fCurrentValue; }
    const host::Ref<host::gfx::Material>& material() const { return m_EffectsMaterial; }

    std::string m_strName;
    FXAAQuality m_nFXAAQuality = FXAAQuality::OFF;
    float m_fFixedThreshold_FXAA = 0.0312f;
    float m_fRelativeThreshold_FXAA = 0.063f;
    float m_fEffectiveComparisonRange_FXAA = 0.25f;
    float m_fConvolutionKernelRange = 1;
    float m_fSubpixelBlending_FXAA = 0.75f;
    float m_fBlendingStrength_FXAA = 1;
    TAAQuality m_nTAAQuality = TAAQuality::OFF;
    TAAOneFrameJitterCount m_nJitterCount = TAAOneFrameJitterCount::_x1;
    float m_fStrength_TAA = 0.5f;  ///< 0 to 1.
    float m_BrightnessDiff_N_TAA = 0.01f;
    float m_BrightnessDiff_F_TAA = 0.1f;
    float m_BDChangeDis_TAA = 10;
    float m_BDChangeSpeed_TAA = 1;

    static constexpr auto fields() {
        return std::tuple{&AntiAliasing::m_strName,
                          &AntiAliasing::m_nFXAAQuality,
                          &AntiAliasing::m_fFixedThreshold_FXAA,
                          &AntiAliasing::m_fRelativeThreshold_FXAA,
                          &AntiAliasing::m_fEffectiveComparisonRange_FXAA,
                          &AntiAliasing::m_fConvolutionKernelRange,
                          &AntiAliasing::m_fSubpixelBlending_FXAA,
                          &AntiAliasing::m_fBlendingStrength_FXAA,
                          &AntiAliasing::m_nTAAQuality,
                          &AntiAliasing::m_nJitterCount,
                          &AntiAliasing::m_fStrength_TAA,
                          &AntiAliasing::m_BrightnessDiff_N_TAA,
                          &AntiAliasing::m_BrightnessDiff_F_TAA,
                          &AntiAliasing::m_BDChangeDis_TAA,
                          &AntiAliasing::m_BDChangeSpeed_TAA,
                          &AntiAliasing::m_fCurrentValue};
    }
    /// The name, the TAA level and the jitter count come from `from`; the rest as every effect blends.
    void lerpFields(const AntiAliasing& from, const AntiAliasing& to, float t);
    static void setZeroStrength(AntiAliasing& zero) { zero.m_fCurrentValue = 0; }
    static constexpr bool carriesActiveFlag = false;

private:
    host::Ref<host::gfx::RenderTarget> DoFXAA(const host::Ref<host::gfx::RenderTarget>& source,
                                              host::gfx::CommandBuffer& pCommandBuffer);
    host::Ref<host::gfx::RenderTarget> DoTAA(const host::Ref<host::gfx::RenderTarget>& source,
                                             KorvaneAdditionalCameraData& pCameraData,
                                             host::gfx::CommandBuffer& pCommandBuffer);

    float m_fCurrentValue = 1;
    host::Ref<host::gfx::Material> m_EffectsMaterial;
    host::Ref<host::gfx::RenderTarget> m_pFXAARenderTexture;
    /// The first eight points of the Halton sequence in bases 2 and 3.
    static constexpr std::array<host::Vec4, 8> m_HaltonSequence{{{0.5f, 1.0f / 3, 0, 0},
                                                                 {0.25f, 2.0f / 3, 0, 0},
                                                                 {0.75f, 1.0f / 9, 0, 0},
                                                                 {0.125f, 4.0f / 9, 0, 0},
                                                                 {0.625f, 7.0f / 9, 0, 0},
                                                                 {0.375f, 2.0f / 9, 0, 0},
                                                                 {0.875f, 5.0f / 9, 0, 0},
                                                                 {0.0625f, 8.0f / 9, 0, 0}}};
    std::array<host::Vec4, 8> m_JitterGroup{};  ///< Reused each run.
};

}  // namespace ovix::render

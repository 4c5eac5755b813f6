#pragma once

#include <array>
#include <vector>

#include "render/effects/velmir_effects.h"

namespace ovix::render {

/// Glow: the bright parts of the image go down a chain of smaller targets, are blended back up and combined with the
/// image in one of three tone-mapping styles. The brightness threshold can follow the camera's measured mean
/// brightness. In the post chain it follows screen-space reflection. Main thread.
class BloomEffect final : public MaterialEffect<BloomEffect> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<BloomEffect>& type);

    enum class ColorType : int { Cartoon = 0, Cartoon2 = 1, Realistic = 2, Max = 3 };
    enum class AverageBrightnessType : int { StaticValue = 0, Auto = 1, Max = 2 };
    enum class BlurType : int {
        Type_HorizontalFirstFast = 0,
        Type_Cross = 1,
        Type_HorizontalFirst = 2,
        Type_9Pixel = 3,
        Max = 4
    };

    BloomEffect() : MaterialEffect(EffectType::Bloom) {}

    ColorType m_nColorType = ColorType::Cartoon;
    AverageBrightnessType m_nAverageBrightnessType = AverageBrightnessType::StaticValue;
    BlurType m_nBlurType = BlurType::Type_Cross;
    float m_fBrightnessDiscard = 5;
    float m_fDarkAreaWeakened = 0;
    float m_fIntensity = 0;
    int m_nRadius = 1;  ///< Down-sampling levels; below 1 runs as 1.
    float m_fStartPixelOffset = 1;
    float m_fBrightnessChangeSpeed = 0.1f;  ///< Smoothing of the measured brightness.
    float m_fAverageBrightness = 0.5f;      ///< Used unless it is measured.
    float m_fSamplingContrast = 1;
    float m_fSaturation = 0;
    float m_fLevelDownValue = 1.5f;                                            ///< Size divisor step per level.
    std::vector<host::Ref<host::gfx::RenderTarget>> m_BloomRenderTextureList;  ///< The levels, within a run.

    void Release() override;

    static constexpr const char* shaderName = "Hidden/KVP/BloomEffects";
    static constexpr const char* sampleName = "Bloom";
    static constexpr const char* targetName = "Bloom Output";
    static host::gfx::AnyFormat outputFormat(const host::gfx::RenderTarget& /*source*/) {
        return host::gfx::TargetFormat::Default;
    }
    static std::uint32_t pipelineSwitch();
    static void setZeroStrength(BloomEffect& zero) {
        zero.m_fIntensity = 0;
        zero.m_fStartPixelOffset = 0;
    }
    static constexpr auto fields() {
        using E = BloomEffect;
        return std::tuple{&E::m_nColorType,
                          &E::m_nAverageBrightnessType,
                          &E::m_nBlurType,
                          &E::m_fBrightnessDiscard,
                          &E::m_fDarkAreaWeakened,
                          &E::m_fIntensity,
                          &E::m_nRadius,
                          &E::m_fStartPixelOffset,
                          &E::m_fBrightnessChangeSpeed,
                          &E::m_fAverageBrightness,
                          &E::m_fSamplingContrast,
                          &E::m_fSaturation,
                          &E::m_fLevelDownValue};
    }
    void writeValues(host::gfx::Material& material);
    void render(const host::Ref<host::gfx::RenderTarget>& source, const host::Ref<host::gfx::RenderTarget>& output,
                KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer);

private:
    /// A level's size for a divisor: 10 on an axis where the source is below 10 pixels.
    static host::Vec2Int levelSize(const host::gfx::RenderTarget& source, float divisor);

    std::array<host::Ref<host::gfx::RenderTarget>, 2> m_SampleUp;  ///< A and B of the up-sampling, within a run.
};

}  // namespace ovix::render

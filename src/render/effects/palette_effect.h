#pragma once

#include "host/math/color.h"
#include "host/math/vector.h"
#include "render/effects/velmir_effects.h"

namespace ovix::render {

/// Colour grading, a diffusion ring that spreads from a world position shared by every palette, edge extraction by
/// colour or depth, and a dream-mask vignette. In the post chain it follows the god rays. Main thread.
class PaletteEffect final : public MaterialEffect<PaletteEffect> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<PaletteEffect>& type);

    enum class ExtractEdgeTypeEnum : int { Off = 0, ByColor = 1, ByDepth = 2 };

    PaletteEffect() : MaterialEffect(EffectType::PaletteEffect) {}

    float m_fValue = 0;
    float m_fHue = 0;
    float m_fSaturation = 0;
    float m_fContrast = 0;
    bool m_bOnDiffusion = false;
    float m_fDiffusionSpeed = 5;  ///< Ring growth per second.
    float m_fDiffusionFadeInRange = 5;
    ExtractEdgeTypeEnum m_nExtractEdgeType = ExtractEdgeTypeEnum::Off;
    float m_fExtractEdge_Value = 0;
    float m_fExtractEdge_Range = 0;
    float m_fDepthDifference = 0.01f;
    host::Color m_ExtractEdge_Color = host::colors::white;
    /// Blend edge range and depth difference smoothly; never copied, so it counts only where it was authored.
    bool m_ExtractEdge_bSmoothLerp = true;
    bool m_bOnDreamMask = false;
    float m_fDreamMask_InterRange = 0.435f;
    float m_fDreamMask_OuterRange = 0.3f;
    host::Color m_DreamMask_Color{1, 1, 1, 0};
    float m_fCurrentDiffusionPos = 0;  ///< The ring's radius.

    /// The ring's world centre, shared by every palette.
    static const host::Vec3& DiffusionCenterPos() { return m_vecDiffusionCenterPos(); }
    static void setDiffusionCenterPos(const host::Vec3& position) { m_vecDiffusionCenterPos() = position; }

    /// The ring starts again.
    void Begin() override { m_fCurrentDiffusionPos = 0; }
    void DoUpdate(float fDeltaTime) override;

    static constexpr const char* shaderName = "Hidden/KVP/PaletteEffect";
    static constexpr const char* sampleName = "Palette Effect";
    static constexpr const char* targetName = "Palette Effect";
    static std::uint32_t pipelineSwitch();
    /// Every stored field but `m_ExtractEdge_bSmoothLerp`.
    static constexpr auto fields() {
        using P = PaletteEffect;
        return std::tuple{&P::m_fValue,
                          &P::m_fHue,
                          &P::m_fSaturation,
                          &P::m_fContrast,
                          &P::m_bOnDiffusion,
                          &P::m_fDiffusionSpeed,
                          &P::m_fDiffusionFadeInRange,
                          &P::m_nExtractEdgeType,
                          &P::m_fExtractEdge_Value,
                          &P::m_fExtractEdge_Range,
                          &P::m_fDepthDifference,
                          &P::m_ExtractEdge_Color,
                          &P::m_bOnDreamMask,
                          &P::m_fDreamMask_InterRange,
                          &P::m_fDreamMask_OuterRange,
                          &P::m_DreamMask_Color};
    }
    /// As every effect blends, except that its switches stay on and its edge extraction holds until the blend ends.
    void lerpFields(const PaletteEffect& from, const PaletteEffect& to, float t);
    void writeValues(host::gfx::Material& material);
    void render(const host::Ref<host::gfx::RenderTarget>& source, const host::Ref<host::gfx::RenderTarget>& output,
                KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer);

private:
    static host::Vec3& m_vecDiffusionCenterPos() {
        static host::Vec3 centre{0, 0, 0};
        return centre;
    }
};

}  // namespace ovix::render

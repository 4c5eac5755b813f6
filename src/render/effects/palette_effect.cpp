#include "render/effects/palette_effect.h"

#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId value{"m_fValue"};
    gfx::PropertyId hue{"m_fHue"};
    gfx::PropertyId saturation{"m_fSaturation"};
    gfx::PropertyId contrast{"m_fContrast"};
    gfx::PropertyId diffusionPos{"m_fCurrentDiffusionPos"};
    gfx::PropertyId diffusionFadeIn{"m_fDiffusionFadeInRange"};
    gfx::PropertyId diffusionCentre{"m_vecDiffusionCenterPos"};
    gfx::PropertyId edgeValue{"m_fExtractEdge_Value"};
    gfx::PropertyId edgeRange{"m_fExtractEdge_Range"};
    gfx::PropertyId depthDifference{"m_fDepthDifference"};
    gfx::PropertyId edgeColor{"m_ExtractEdge_Color"};
    gfx::PropertyId dreamRange{"m_fDreamMask_Range"};
    gfx::PropertyId dreamColor{"m_DreamMask_Color"};
    gfx::Keyword diffusion{"OnDiffusion"};
    gfx::Keyword edgeByColor{"OnExtractEdge_ByColor"};
    gfx::Keyword edgeByDepth{"OnExtractEdge_ByDepth"};
    gfx::Keyword dreamMask{"OnDreamMask"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

std::uint32_t PaletteEffect::pipelineSwitch() { return KorvanePipeline::m_OnPaletteEffect; }

void PaletteEffect::DoUpdate(float fDeltaTime) {
    m_fCurrentDiffusionPos = m_bOnDiffusion ? m_fCurrentDiffusionPos + m_fDiffusionSpeed * fDeltaTime : 0;
}

void PaletteEffect::copyFields(const PaletteEffect& from) {
    m_fValue = from.m_fValue;
    m_fHue = from.m_fHue;
    m_fSaturation = from.m_fSaturation;
    m_fContrast = from.m_fContrast;
    m_bOnDiffusion = from.m_bOnDiffusion;
    m_fDiffusionSpeed = from.m_fDiffusionSpeed;
    m_fDiffusionFadeInRange = from.m_fDiffusionFadeInRange;
    m_nExtractEdgeType = from.m_nExtractEdgeType;
    m_fExtractEdge_Value = from.m_fExtractEdge_Value;
    m_fExtractEdge_Range = from.m_fExtractEdge_Range;
    m_fDepthDifference = from.m_fDepthDifference;
    m_ExtractEdge_Color = from.m_ExtractEdge_Color;
    m_bOnDreamMask = from.m_bOnDreamMask;
    m_fDreamMask_InterRange = from.m_fDreamMask_InterRange;
    m_fDreamMask_OuterRange = from.m_fDreamMask_OuterRange;
    m_DreamMask_Color = from.m_DreamMask_Color;
}

void PaletteEffect::lerpFields(const PaletteEffect& from, const PaletteEffect& to, float t) {
    using effects::blend;
    const bool finished = t >= 1;
    m_bOnDiffusion = finished ? to.m_bOnDiffusion : from.m_bOnDiffusion || to.m_bOnDiffusion;
    m_bOnDreamMask = finished ? to.m_bOnDreamMask : from.m_bOnDreamMask || to.m_bOnDreamMask;
    m_nExtractEdgeType = finished || from.m_nExtractEdgeType == ExtractEdgeTypeEnum::Off ? to.m_nExtractEdgeType
                                                                                         : from.m_nExtractEdgeType;
    m_fValue = blend(from.m_fValue, to.m_fValue, t);
    m_fHue = blend(from.m_fHue, to.m_fHue, t);
    m_fSaturation = blend(from.m_fSaturation, to.m_fSaturation, t);
    m_fContrast = blend(from.m_fContrast, to.m_fContrast, t);
    m_fDiffusionSpeed = blend(from.m_fDiffusionSpeed, to.m_fDiffusionSpeed, t);
    m_fDiffusionFadeInRange = blend(from.m_fDiffusionFadeInRange, to.m_fDiffusionFadeInRange, t);
    m_fExtractEdge_Value = blend(from.m_fExtractEdge_Value, to.m_fExtractEdge_Value, t);
    m_fDreamMask_InterRange = blend(from.m_fDreamMask_InterRange, to.m_fDreamMask_InterRange, t);
    m_fDreamMask_OuterRange = blend(from.m_fDreamMask_OuterRange, to.m_fDreamMask_OuterRange, t);
    m_ExtractEdge_Color = blend(from.m_ExtractEdge_Color, to.m_ExtractEdge_Color, t);
    m_DreamMask_Color = blend(from.m_DreamMask_Color, to.m_DreamMask_Color, t);
    if (from.m_ExtractEdge_bSmoothLerp && to.m_ExtractEdge_bSmoothLerp) {
        m_fDepthDifference = blend(from.m_fDepthDifference, to.m_fDepthDifference, t);
        m_fExtractEdge_Range = blend(from.m_fExtractEdge_Range, to.m_fExtractEdge_Range, t);
    } else {
        m_fDepthDifference = finished ? to.m_fDepthDifference : from.m_fDepthDifference;
        m_fExtractEdge_Range = finished ? to.m_fExtractEdge_Range : from.m_fExtractEdge_Range;
    }
}

void PaletteEffect::writeValues(gfx::Material& material) {
    const Uniforms& ids = uniforms();
    material.setFloat(ids.value, m_fValue);
    material.setFloat(ids.hue, m_fHue);
    material.setFloat(ids.saturation, m_fSaturation);
    material.setFloat(ids.contrast, m_fContrast);
    material.setKeyword(ids.diffusion, m_bOnDiffusion);
    material.setFloat(ids.diffusionPos, m_fCurrentDiffusionPos);
    material.setFloat(ids.diffusionFadeIn, m_fDiffusionFadeInRange);
    material.setVector(ids.diffusionCentre, DiffusionCenterPos());
    switch (m_nExtractEdgeType) {
        case ExtractEdgeTypeEnum::Off:
            material.setKeyword(ids.edgeByColor, false);
            material.setKeyword(ids.edgeByDepth, false);
            break;
        case ExtractEdgeTypeEnum::ByColor:
            material.setKeyword(ids.edgeByColor, true);
            material.setKeyword(ids.edgeByDepth, false);
            break;
        case ExtractEdgeTypeEnum::ByDepth:
            material.setKeyword(ids.edgeByColor, false);
            material.setKeyword(ids.edgeByDepth, true);
            break;
    }
    material.setFloat(ids.edgeValue, m_fExtractEdge_Value);
    material.setFloat(ids.edgeRange, m_fExtractEdge_Range);
    material.setFloat(ids.depthDifference, m_fDepthDifference);
    material.setColor(ids.edgeColor, m_ExtractEdge_Color);
    material.setKeyword(ids.dreamMask, m_bOnDreamMask);
    material.setVector(ids.dreamRange, host::Vec4(m_fDreamMask_InterRange, m_fDreamMask_OuterRange, 0, 0));
    material.setColor(ids.dreamColor, m_DreamMask_Color);
}

void PaletteEffect::render(const host::Ref<gfx::RenderTarget>& source, const host::Ref<gfx::RenderTarget>& output,
                           KorvaneAdditionalCameraData& /*pCameraData*/, gfx::CommandBuffer& pCommandBuffer) {
    pCommandBuffer.blit(source, output, m_EffectsMaterial, 0);
}

}  // namespace ovix::render

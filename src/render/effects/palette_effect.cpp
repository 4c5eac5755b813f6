/*
 * Advances, blends and draws a colour palette with its ring, edge and dream-mask extras. The
 * update moves only the ring's radius, blending mixes two palettes and then overrides the fields
 * that should not change midway, and the values are written to a material with which the draw is a
 * single blit. The radius belongs to each palette, but the ring's centre is one value for all of
 * them.
 */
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
    // While the ring is on, a speed of 5 takes it to a radius of 10 after two seconds. Switching
    // it off zeroes the radius, so the next ring starts from the centre.
    m_fCurrentDiffusionPos = m_bOnDiffusion ? m_fCurrentDiffusionPos + m_fDiffusionSpeed * fDeltaTime : 0;
}

void PaletteEffect::lerpFields(const PaletteEffect& from, const PaletteEffect& to, float t) {
    // Must come first, since the lines below correct what the general blend wrote.
    ScreenEffect::lerpFields(from, to, t);
    if (t < 1) {
        // A mask that only one end has stays on at t = 0.5, so it does not vanish while the other
        // values still blend. From t = 1 the general blend's result stands.
        m_bOnDiffusion = from.m_bOnDiffusion || to.m_bOnDiffusion;
        m_bOnDreamMask = from.m_bOnDreamMask || to.m_bOnDreamMask;
        // When the start has no edge extraction, the general blend's choice is kept.
        if (from.m_nExtractEdgeType != ExtractEdgeTypeEnum::Off) m_nExtractEdgeType = from.m_nExtractEdgeType;
    }
    // The edge's range and depth difference jump at the end unless both ends blend them smoothly.
    if (!(from.m_ExtractEdge_bSmoothLerp && to.m_ExtractEdge_bSmoothLerp)) {
        // With ranges 2 and 6, the result is 2 at t = 0.5 and 6 at t = 1.
        const PaletteEffect& held = t < 1 ? from : to;
        m_fDepthDifference = held.m_fDepthDifference;
        m_fExtractEdge_Range = held.m_fExtractEdge_Range;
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
    // Each case writes both keywords, so going from colour to depth leaves no stale keyword that
    // would have both on at once.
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
    // One vector carries both ranges, in x and y; the other two components are unused and zero.
    material.setVector(ids.dreamRange, host::Vec4(m_fDreamMask_InterRange, m_fDreamMask_OuterRange, 0, 0));
    material.setColor(ids.dreamColor, m_DreamMask_Color);
}

void PaletteEffect::render(const host::Ref<gfx::RenderTarget>& source, const host::Ref<gfx::RenderTarget>& output,
                           KorvaneAdditionalCameraData& /*pCameraData*/, gfx::CommandBuffer& pCommandBuffer) {
    // Sets no values itself: the draw uses what the material already holds, and nothing depends on
    // the camera.
    pCommandBuffer.blit(source, output, m_EffectsMaterial, 0);
}

}  // namespace ovix::render

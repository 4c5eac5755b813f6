/*
 * Draws ambient occlusion from the source into the output, along one of two paths. At a sampling
 * accuracy of exactly 1, a single blit does everything; otherwise the occlusion goes into a
 * temporary layer of scaled size, and a second blit combines it with the source. `writeValues`
 * sets the stored parameters and keywords, while `render` sets what depends on the image size or
 * the camera.
 */
#include "render/effects/ambient_occlusion_effects.h"

#include <algorithm>

#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId pixelOffset{"m_fPixelOffset"};
    gfx::PropertyId shadowColor{"m_ShadowColor"};
    gfx::PropertyId segment{"m_nSegment"};
    gfx::PropertyId depthDifferenceRange{"m_fDepthDifferenceRange"};
    gfx::PropertyId effectiveRange{"m_fEffectiveRange"};
    gfx::PropertyId attenuationRange{"m_fAttenuationRange"};
    gfx::PropertyId mask{"m_MaskTex"};
    gfx::PropertyId normals{"_NormalTexture"};
    gfx::PropertyId layer{"_AOLayer"};
    gfx::Keyword byDepth{"AOType_ByDepth"};
    gfx::Keyword onMask{"AOTex_OnMaskTex"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

// These indices must match the order of the passes in the shader.
constexpr int onePass = 0;
constexpr int layerPass = 1;
constexpr int combinePass = 2;
constexpr int normalsTarget = 1;  ///< Of the camera's colour targets.

}  // namespace

std::uint32_t AmbientOcclusionEffects::pipelineSwitch() { return KorvanePipeline::m_OnAmbientOcclusion; }

void AmbientOcclusionEffects::writeValues(gfx::Material& material) {
    const Uniforms& ids = uniforms();
    material.setColor(ids.shadowColor, m_ShadowColor);
    material.setInt(ids.segment, m_nSegment);
    material.setFloat(ids.depthDifferenceRange, m_fDepthDifferenceRange);
    material.setFloat(ids.effectiveRange, m_fEffectiveRange);
    material.setFloat(ids.attenuationRange, m_fAttenuationRange);
    // Only `ByNormal` turns the keyword off, so `Max` selects depth as well.
    material.setKeyword(ids.byDepth, m_nAOTypeEnum != AOTypeEnum::ByNormal);
    // The shader's keyword is on when no mask is used.
    material.setKeyword(ids.onMask, !m_bOnMaskTex);
}

void AmbientOcclusionEffects::render(const host::Ref<gfx::RenderTarget>& source,
                                     const host::Ref<gfx::RenderTarget>& output,
                                     KorvaneAdditionalCameraData& pCameraData, gfx::CommandBuffer& pCommandBuffer) {
    const Uniforms& ids = uniforms();
    const float width = static_cast<float>(source->width());
    const float height = static_cast<float>(source->height());
    // Scales the offset with the short side of the image. An offset of 1 gives 1080 / 1080 / 1080,
    // about 0.00093, at 1920 by 1080, and twice that at 3840 by 2160.
    m_EffectsMaterial->setFloat(ids.pixelOffset, m_fPixelOffset * std::min(width, height) / 1080 / 1080);
    if (m_bOnMaskTex) m_EffectsMaterial->setTexture(ids.mask, nullptr);
    // The depth variant leaves the normals texture unset.
    if (m_nAOTypeEnum == AOTypeEnum::ByNormal)
        m_EffectsMaterial->setTexture(ids.normals, pCameraData.RenderTextures()[normalsTarget]);

    // An exact comparison: 0.99 already takes the path with two passes and a layer.
    if (m_fSamplingAccuracy == 1) {
        pCommandBuffer.blit(source, output, m_EffectsMaterial, onePass);
        return;
    }
    // An accuracy of 0.5 on a 1920 by 1080 source asks for a layer of 960 by 540.
    host::Ref<gfx::RenderTarget> layer = HandleRenderTextures::GetTemporaryRT(
        "SSAO Temp", gfx::targetSide(m_fSamplingAccuracy * width), gfx::targetSide(m_fSamplingAccuracy * height), 0,
        gfx::TargetFormat::ARGB32);
    pCommandBuffer.blit(source, layer, m_EffectsMaterial, layerPass);
    m_EffectsMaterial->setTexture(ids.layer, layer);
    pCommandBuffer.blit(source, output, m_EffectsMaterial, combinePass);
    // Given back only after both blits that use the layer are recorded. The one-pass path returns
    // before taking a layer, so it has nothing to release.
    releaseTarget(layer);
}

}  // namespace ovix::render

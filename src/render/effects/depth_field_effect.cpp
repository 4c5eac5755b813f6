/*
 * Runs a chain of blurs at a scaled size, then combines the last one with the sharp source and the
 * camera's depth. writeValues puts the kernel and the range settings on the material, and render
 * records the blits that use them. The blurs are held in m_TempRenderTextureList until the combine
 * is recorded, and the list is then emptied for the next run.
 */
#include "render/effects/depth_field_effect.h"

#include <cmath>

#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId kernel{"m_GosiMatrix3x3_Array"};
    gfx::PropertyId blurValue{"m_fBlurValue"};
    gfx::PropertyId pixelOffset{"m_fPixelOffset"};
    gfx::PropertyId eyePos{"m_fEyePos"};
    gfx::PropertyId notBlurRange{"m_fNotBlurRange"};
    gfx::PropertyId blurChangeRange{"m_fBlurChangeRange"};
    gfx::PropertyId depthAndNormals{"_ExtendDepthAndNormalsTexture"};
    gfx::PropertyId blurred{"_DepthFieldBlur"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

constexpr int blurPass = 1;
constexpr int combinePass = 2;
constexpr float diagonal = 1.414f;

}  // namespace

std::uint32_t DepthFieldEffect::pipelineSwitch() { return KorvanePipeline::m_OnDepthField; }

// The weights are 1 for a corner, 1.414 s for an edge and 2 s squared for the centre, divided by
// b, the sum over four corners, four edges and the centre. A spread of 1 gives b = 11.656, so
// about 0.086, 0.121 and 0.172. A spread of 0 puts 0.25 in each corner and nothing elsewhere.
void DepthFieldEffect::CreateGosiValue(float fValue) {
    const float a = 2 * fValue * fValue;
    const float b = a + 4 * diagonal * fValue + 4;
    // A spread so wide that the weights overflow leaves them all in the centre, their limit, rather than inf / inf.
    if (!std::isfinite(b) && !std::isnan(fValue)) {
        // Reached from a spread of about 1.3e19, whose doubled square no longer fits in a float.
        m_GosiMatrix3x3_Array = {0, 0, 0, 0, 1, 0, 0, 0, 0};
        return;
    }
    const float corner = 1 / b;
    const float edge = diagonal * fValue / b;
    const float centre = a / b;
    m_GosiMatrix3x3_Array = {corner, edge, corner, edge, centre, edge, corner, edge, corner};
}

void DepthFieldEffect::writeValues(gfx::Material& material) {
    const Uniforms& ids = uniforms();
    // The kernel is derived from the spread, so it must be rebuilt before the upload or a changed
    // spread would have no effect.
    CreateGosiValue(m_fGosiValue);
    material.setFloats(ids.kernel, m_GosiMatrix3x3_Array);
    material.setFloat(ids.blurValue, m_fBlurValue);
    material.setFloat(ids.pixelOffset, m_fPixelOffset);
    material.setFloat(ids.eyePos, m_fEyePos);
    material.setFloat(ids.notBlurRange, m_fNotBlurRange);
    material.setFloat(ids.blurChangeRange, m_fBlurChangeRange);
}

void DepthFieldEffect::render(const host::Ref<gfx::RenderTarget>& source, const host::Ref<gfx::RenderTarget>& output,
                              KorvaneAdditionalCameraData& pCameraData, gfx::CommandBuffer& pCommandBuffer) {
    const Uniforms& ids = uniforms();
    // An accuracy of 0.5 asks for 960 by 540 from a 1920 by 1080 source. The passes share this
    // size, so the scaling happens in the first one.
    const int blurWidth = gfx::targetSide(static_cast<float>(source->width()) * m_fSamplingAccuracy);
    const int blurHeight = gfx::targetSide(static_cast<float>(source->height()) * m_fSamplingAccuracy);
    // The combine reads the last blur, so there is always one.
    const int passes = std::clamp(m_nRadius, 1, effects::passLimit);
    for (int i = 0; i < passes; ++i) {
        host::Ref<gfx::RenderTarget> blur =
            HandleRenderTextures::GetTemporaryRT("DepthField", blurWidth, blurHeight, 0, gfx::TargetFormat::Default);
        // Each pass reads the previous result and writes a fresh target. Three passes go from the
        // source to blur 0, then to blur 1, then to blur 2.
        const gfx::TargetRef from = i == 0 ? gfx::TargetRef(source) : gfx::TargetRef(m_TempRenderTextureList.back());
        pCommandBuffer.blit(from, blur, m_EffectsMaterial, blurPass);
        m_TempRenderTextureList.push_back(std::move(blur));
    }
    // When the camera has no such texture, the material's binding is left as it is.
    if (const auto& depth = pCameraData.ExtendDepthAndNormals())
        m_EffectsMaterial->setTexture(ids.depthAndNormals, depth);
    m_EffectsMaterial->setTexture(ids.blurred, m_TempRenderTextureList.back());
    pCommandBuffer.blit(source, output, m_EffectsMaterial, combinePass);
    // Commands keep what they use, and run before the pool lends these again.
    for (host::Ref<gfx::RenderTarget>& blur : m_TempRenderTextureList) releaseTarget(blur);
    m_TempRenderTextureList.clear();
}

void DepthFieldEffect::Release() {
    releaseTarget(m_pOutputRenderTexture);
    for (host::Ref<gfx::RenderTarget>& blur : m_TempRenderTextureList) releaseTarget(blur);
    m_TempRenderTextureList.clear();
}

}  // namespace ovix::render

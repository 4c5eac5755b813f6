/*
 * Traces indirect light from the image into a per-camera history target, blurs the trace between
 * two temporaries and combines it with the source. writeValues sends the plain parameters to the
 * material, while render adds those that depend on the image size and the camera. The camera data
 * owns a pair of history targets that swap roles on each run, so one frame's trace is an input of
 * the next. The order of setting textures, tracing and switching in render is what keeps the two
 * apart.
 */
#include "render/effects/screen_space_gi.h"

#include <algorithm>

#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

struct Uniforms {
    gfx::PropertyId depthThickness{"m_fDepthThickness"};
    gfx::PropertyId stepSize{"m_fRayMarchingStepSize"};
    gfx::PropertyId blurRange{"m_fBlurRange"};
    gfx::PropertyId directionCount{"m_nTestDirCount"};
    gfx::PropertyId directions{"m_TestDirArray"};
    gfx::PropertyId value{"m_fValue"};
    gfx::PropertyId effectiveBrightness{"m_fEffectiveBrightness"};
    gfx::PropertyId attenuationDis{"m_fAttenuationDis"};
    gfx::PropertyId depthDifference{"m_fDepthDifference"};
    gfx::PropertyId uvDifference{"m_fUVDifference"};
    gfx::PropertyId loopCount{"m_nLoopCount"};
    gfx::PropertyId texelSize{"m_TexelSize"};
    gfx::PropertyId history{"_LastTex"};
    gfx::PropertyId normalsAndMask{"_NormalAndMaskTexture"};
    gfx::PropertyId traced{"_SSRTex"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

// These are pass indices into the effect's shader and must follow the order of its passes.
constexpr int tracePass = 0;
constexpr int blurPass = 1;
constexpr int combinePass = 2;

}  // namespace

std::uint32_t ScreenSpaceGI::pipelineSwitch() { return KorvanePipeline::m_OnScreenSpaceGI; }

void ScreenSpaceGI::writeValues(gfx::Material& material) {
    const Uniforms& ids = uniforms();
    material.setFloat(ids.depthThickness, m_fDepthThickness);
    material.setFloat(ids.stepSize, m_fRayMarchingStepSize);
    material.setFloat(ids.blurRange, m_fBlurRange);
    // Four unit directions along the two axes, in both senses. They and their count are rewritten
    // on each call, so values set elsewhere do not last.
    m_TestDirArray[0] = {1, 0, 0, 0};
    m_TestDirArray[1] = {-1, 0, 0, 0};
    m_TestDirArray[2] = {0, 1, 0, 0};
    m_TestDirArray[3] = {0, -1, 0, 0};
    m_nTestDirCount = 4;
    material.setInt(ids.directionCount, m_nTestDirCount);
    material.setVectors(ids.directions, m_TestDirArray);
    material.setFloat(ids.value, m_fValue);
    material.setFloat(ids.effectiveBrightness, m_fEffectiveBrightness);
    material.setFloat(ids.attenuationDis, m_fAttenuationDis);
    material.setFloat(ids.depthDifference, m_fDepthDifference);
    material.setFloat(ids.uvDifference, m_fUVDifference);
}

void ScreenSpaceGI::render(const host::Ref<gfx::RenderTarget>& source, const host::Ref<gfx::RenderTarget>& output,
                           KorvaneAdditionalCameraData& pCameraData, gfx::CommandBuffer& pCommandBuffer) {
    const Uniforms& ids = uniforms();
    const float width = static_cast<float>(source->width());
    const float height = static_cast<float>(source->height());
    m_EffectsMaterial->setInt(
        ids.loopCount,
        base::saturate(std::min(width, height) * static_cast<float>(m_nMarchingPixelCount) / 1080 + 0.5f));
    const float traceWidth = m_fSampleDownValue * width;
    const float traceHeight = m_fSampleDownValue * height;
    // Carries the trace size in pixels as computed, before it is turned into whole target sides.
    m_EffectsMaterial->setVector(ids.texelSize, host::Vec4(traceWidth, traceHeight, 0, 0));

    // The history is kept when its size is what would be taken now, so a fractional trace size does not renew it.
    const int sideX = gfx::targetSide(traceWidth);
    const int sideY = gfx::targetSide(traceHeight);
    // Has to come before the history targets are fetched below, since it may renew them for a new
    // size.
    pCameraData.RunSSGIHistoryRT(source, static_cast<float>(sideX), static_cast<float>(sideY));
    std::array<host::Ref<gfx::RenderTarget>, 2> temps{
        HandleRenderTextures::GetTemporaryRT("SSR_Temp_1", sideX, sideY, 0, source->format()),
        HandleRenderTextures::GetTemporaryRT("SSR_Temp_2", sideX, sideY, 0, source->format())};
    // The trace reads history 1 and writes history 0, so it never samples the target it is drawing
    // into.
    m_EffectsMaterial->setTexture(ids.history, pCameraData.GetSSGIHistoryRT_1());
    m_EffectsMaterial->setTexture(ids.normalsAndMask, pCameraData.RenderTextures()[1]);

    pCommandBuffer.blit(source, pCameraData.GetSSGIHistoryRT_0(), m_EffectsMaterial, tracePass);
    // After the switch the fresh trace is found as history 1, where the blur below and the next
    // frame's trace look for it.
    pCameraData.SwitchSSGIRT();
    // With no blur the combine reads the trace itself.
    host::Ref<gfx::RenderTarget> last = pCameraData.GetSSGIHistoryRT_1();
    // The count is capped by the shared pass limit, and zero or less skips the blur altogether.
    for (int i = 0; i < std::min(m_nBlurCount, effects::passLimit); ++i) {
        // The temporaries alternate so that a pass never reads its own target: three passes go
        // from the trace to temps[1], to temps[0] and back to temps[1]. The history is only read
        // here, so the next frame starts from the unblurred trace.
        const host::Ref<gfx::RenderTarget>& next = i % 2 == 0 ? temps[1] : temps[0];
        pCommandBuffer.blit(last, next, m_EffectsMaterial, blurPass);
        last = next;
    }
    // The blur passes get their input as the blit source; only the combine, whose blit source is
    // the original image, needs the trace bound by name.
    m_EffectsMaterial->setTexture(ids.traced, last);
    pCommandBuffer.blit(source, output, m_EffectsMaterial, combinePass);
    // Only the temporaries go back; the history targets stay with the camera data for the next
    // frame.
    for (host::Ref<gfx::RenderTarget>& temp : temps) releaseTarget(temp);
}

}  // namespace ovix::render

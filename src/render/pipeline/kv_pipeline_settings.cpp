/*
 * Sends two of the settings blocks to the global shader inputs and lists the blocks' fields for
 * the type system. The discard block also depends on a static flag of the pipeline asset, so its
 * vector must be sent again after that flag changes.
 */
#include "render/pipeline/kv_pipeline_settings.h"

#include "base/type_builder.h"
#include "host/gfx/shader_values.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId discardPixelData{"g_fCameraCloseRangeDiscardPixelData"};
    host::gfx::Keyword onGrabTexture{"OnGrabTexture"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

void CameraCloseRangeDiscardPixel::SetDataToShader() const {
    // The flag travels in the third component: a band of 0.5 and 0.2 is sent as (0.5, 0.2, 0, 0)
    // when it is on and as (0.5, 0.2, -100000, 0) when it is off.
    const float enabled = KorvanePipelineAsset::EnableCameraCloseRangeDiscardPixel ? 0.0f : -100000.0f;
    host::gfx::globals().setVector(uniforms().discardPixelData, host::Vec4(m_fMinDistance, m_fThinkness, enabled, 0));
}

void CameraSetting::SetDataToShader() const {
    // The keyword is set only when its state differs from the setting, so repeated calls change
    // nothing.
    if (host::gfx::globals().hasKeyword(uniforms().onGrabTexture) != m_bCopyScreen)
        host::gfx::globals().setKeyword(uniforms().onGrabTexture, m_bCopyScreen);
}

// An enum cannot have member functions, so its description is a free function, unlike those of the
// blocks.
void describe(base::TypeBuilder<BasicData::PostBlitType>& type) {
    OVIX_VALUES(type, BasicData::PostBlitType, Normal, MultiCombine, MultiCombine_Stock);
}

// Despite its prefix, m_bLODAnimationDuration is a duration: Render copies it to the engine's
// detailFadeSeconds.
void BasicData::describe(base::TypeBuilder<BasicData>& type) {
    OVIX_FIELDS(type, BasicData, m_bDoubleDepthBuffer, m_OnExtendDepthAndNormals, m_bUsingGui, m_bDynamicBatching,
                m_bPipelineBatcher, m_bLODAnimationDuration, m_nPostBlitType, m_fResolutionScale);
}

void CameraCloseRangeDiscardPixel::describe(base::TypeBuilder<CameraCloseRangeDiscardPixel>& type) {
    OVIX_FIELDS(type, CameraCloseRangeDiscardPixel, m_fMinDistance, m_fThinkness);
}

void CameraSetting::describe(base::TypeBuilder<CameraSetting>& type) {
    OVIX_FIELDS(type, CameraSetting, m_OnMRT, m_bCopyScreen, m_fCopyScreenScale);
}

void FrameSkipData::describe(base::TypeBuilder<FrameSkipData>& type) {
    OVIX_FIELDS(type, FrameSkipData, m_nFrameSkip, m_CameraNameList);
}

}  // namespace ovix::render

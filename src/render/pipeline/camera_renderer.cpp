/*
 * Renders one camera at a time: it culls, sets up lighting and targets, draws the geometry, runs
 * the post effects and submits. Render is the full path, RenderPreview and RenderReflectionObjs
 * are reduced ones, and SpecialRenderCamera draws chosen passes without lighting or post effects.
 * All four overwrite the same culling results and share the draw settings and command buffer, so
 * one render must finish before the next begins. Whatever draws relies on DoCulling having
 * succeeded for the same camera.
 */
#include "render/pipeline/camera_renderer.h"

#include <algorithm>

#include "base/scope_exit.h"
#include "host/gfx/sample_scope.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/lighting.h"
#include "render/pipeline/lights_data.h"
#include "render/pipeline/shadow_settings.h"

namespace ovix::render {
namespace {

using host::gfx::PerObject;

struct Uniforms {
    host::gfx::SampleName renderCamera{CameraRenderer::m_strBufferName};
    host::gfx::SampleName cameraClear{"Camera Clear"};
    host::gfx::PassTag depthOnly{"DepthOnly"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

// The queues that drawScene sends through the depth-only pass before the main draw; geometry below
// 2450 gets no such pass there.
constexpr host::gfx::QueueRange alphaTestQueues{2450, 2999};
// Every bit set, for drawing in one round; the grab path in DrawGeometrys uses the masks 1 and 2
// instead.
constexpr std::uint32_t allRenderingLayers = ~0u;

}  // namespace

host::Ref<host::gfx::Material> CameraRenderer::m_pShowOverdrawMaterial_Transparent;
host::Ref<host::gfx::Material> CameraRenderer::m_MotionVectorMaterial_NewObj;

// Positions matter: DrawGeometrys copies each tag to the draw settings slot of the same index,
// treats index 0 as the tag that is present in every draw, and skips index 3 when outlines are
// off. Inserting a tag before the outline entry means changing that 3 as well.
const std::array<host::gfx::PassTag, 7>& CameraRenderer::m_DefaultShaderTagId() {
    static const std::array<host::gfx::PassTag, 7> tags{
        host::gfx::defaultPassTag, "Water_Surface",        "ForwardBase", "OutlineForActor",
        "OutlineForScene",         "Water_StencilEndMark", "MotionVector"};
    return tags;
}

// Constructor and destructor are defined here, where Lighting is a complete type, as destroying a
// unique_ptr to it requires.
CameraRenderer::CameraRenderer() : m_pLighting(std::make_unique<Lighting>()) {}
CameraRenderer::~CameraRenderer() = default;

template <class Draw>
void CameraRenderer::inCameraSample(host::gfx::RenderContext& context, Draw&& draw) {
    // The sample lives inside the try block, so its scope has ended before Submit on both paths:
    // after end() normally, through unwinding when `draw` throws. The throw may come from the
    // middle of Lighting::Setup, so the cleanup in Submit has to cope with a setup that is only
    // partly done.
    try {
        host::gfx::SampleScope sample(context, m_pCommandBuffer, uniforms().renderCamera);
        draw();
        sample.end();
    } catch (...) {
        // Otherwise the shadow atlases would outlast the frame, and grow with every frame that fails the same way.
        Submit(context, true);
        // The caller still gets the original error, and Render does not go on to SaveBuffer.
        throw;
    }
    Submit(context, true);
}

void CameraRenderer::Render(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                            const KVPipelineSettings& settings) {
    const host::Ref<host::gfx::Camera>& camera = pCameraData.GetBelongCamera();
    if (!camera) return;
    const bool motion = m_pHandleRenderTextures.IsRunMotionVectorTexture(pCameraData, settings);
    // Set ahead of the frame-skip and culling exits, so the camera's requests follow the current
    // settings even on a frame that draws nothing.
    camera->wantsDepthTexture = motion;
    camera->wantsMotionTexture = motion;
    // This exit and the next come before Lighting::Setup, so they need no Submit to clean up after
    // it.
    if (m_pFrameSkip.DoSkip(context, m_pCommandBuffer, pCameraData, *settings.m_FrameSkipData)) return;
    if (!DoCulling(m_pCullingResults, context, *camera, settings)) return;

    inCameraSample(context, [&] {
        m_pLighting->Setup(context, m_pCullingResults, settings, pCameraData);
        m_pHandleRenderTextures.SetBuffer(context, pCameraData, settings);
        m_pHandleRenderTextures.SetDepthDataToShader(context, pCameraData, true);
        // A resized camera's targets hold nothing usable yet, so it sits this frame out.
        if (!pCameraData.m_bIsResolutionChanged) drawScene(context, pCameraData, settings);
        // Runs for a resized camera too, as does the switch after it; only the scene drawing is
        // left out on that frame.
        m_pPostFX.OnPostEffects(context, settings, pCameraData, m_pHandleRenderTextures);
        pCameraData.SwitchRenderDepthRT();
    });
    // Comes after the submission, and is reached only by a frame that was actually rendered: not
    // by one that was skipped, failed culling or threw.
    m_pFrameSkip.SaveBuffer(context, m_pCommandBuffer, pCameraData, *settings.m_FrameSkipData);
}

// Lays down the depth of alpha-tested geometry first, then draws the sky and all default passes.
// It expects culling, lighting and targets to be set up for this camera, and leaves submission to
// the caller.
void CameraRenderer::drawScene(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                               const KVPipelineSettings& settings) {
    ShowTargetShaderPass(m_pCullingResults, context, pCameraData, settings, uniforms().depthOnly, true,
                         alphaTestQueues);
    DrawGeometrys(m_pCullingResults, context, pCameraData, settings, true, true, false);
}

// Differs from Render in having no frame skipping and no depth-only pass, and in leaving the
// camera's depth and motion requests as they are. A resized camera is drawn here without sitting a
// frame out.
void CameraRenderer::RenderPreview(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                   const KVPipelineSettings& settings) {
    const host::Ref<host::gfx::Camera>& camera = pCameraData.GetBelongCamera();
    if (!camera || !DoCulling(m_pCullingResults, context, *camera, settings)) return;
    m_pLighting->Setup(context, m_pCullingResults, settings, pCameraData);
    m_pHandleRenderTextures.SetBuffer(context, pCameraData, settings);
    m_pHandleRenderTextures.SetDepthDataToShader(context, pCameraData, true);
    DrawGeometrys(m_pCullingResults, context, pCameraData, settings, true, true, false);
    m_pPostFX.OnPostEffects(context, settings, pCameraData, m_pHandleRenderTextures);
    pCameraData.SwitchRenderDepthRT();
    Submit(context, true);
}

void CameraRenderer::SpecialRenderCamera(host::gfx::RenderContext& context, host::gfx::Camera& pCamera,
                                         const KVPipelineSettings& settings,
                                         std::span<const std::string> pLightModeNameList,
                                         const host::Ref<host::gfx::Material>& pOverrideMaterial,
                                         std::uint32_t nRenderingLayerMask) {
    if (!DoCulling(m_pCullingResults, context, pCamera, settings)) return;
    context.setUpCamera(pCamera);
    // Done before the check for pass names, so an empty list still clears the camera's target and
    // submits.
    DoCameraClear(context, pCamera);
    // Without pass names there is nothing to draw.
    if (pLightModeNameList.empty()) return context.submit();

    // The settings are a member reused by every draw, so each user resets them first; otherwise
    // the override material set here would carry over into the next camera's ordinary draws.
    m_DrawSettings = {};
    // Names beyond the number of tag slots are dropped without an error; slots beyond the names
    // stay empty.
    const std::size_t count = std::min(pLightModeNameList.size(), m_DrawSettings.tags.size());
    for (std::size_t i = 0; i < count; ++i) m_DrawSettings.tags[i] = pLightModeNameList[i];
    // The camera's plain order (queue, then age), as the extra passes draw; not front to back.
    m_DrawSettings.dynamicBatching = settings.m_pBasicData->m_bDynamicBatching;
    m_DrawSettings.overrideMaterial = pOverrideMaterial;
    context.drawRenderers(m_pCullingResults, m_DrawSettings,
                          {.queues = host::gfx::allQueues, .renderingLayers = nRenderingLayerMask});
    // Submits directly rather than through Submit, as no lighting was set up that would need
    // cleaning.
    context.submit();
}

void CameraRenderer::RenderReflectionObjs(host::gfx::RenderContext& context, KorvaneAdditionalCameraData& pCameraData,
                                          const KVPipelineSettings& settings,
                                          PlanarReflection::DataForCamera& pDataForCamera) {
    const host::Ref<host::gfx::Camera>& camera = pCameraData.GetBelongCamera();
    if (!camera) return;
    camera->wantsDepthTexture = false;
    camera->wantsMotionTexture = false;
    if (!DoCulling(m_pCullingResults, context, *camera, settings)) return;

    // A mirrored view reverses the winding of triangles, so without this the front faces would be
    // culled. The setting is global; the guard is declared before the drawing starts, so it is
    // reset only after inCameraSample has submitted, and also when drawing throws.
    host::gfx::setInvertedCulling(true);
    const base::ScopeExit restoreCulling([] { host::gfx::setInvertedCulling(false); });
    inCameraSample(context, [&] {
        m_pLighting->Setup(context, m_pCullingResults, settings, pCameraData);
        m_pHandleRenderTextures.SetBuffer_Reflection(context, pCameraData, settings, pDataForCamera);
        drawScene(context, pCameraData, settings);
        pCameraData.SwitchRenderDepthRT();
    });
}

// Returns false, with `cullingResults` untouched, when the camera yields no culling parameters;
// callers then give up the frame. Shadows reach no further than the camera sees: a maximum
// distance of 100 with a far plane at 60 culls shadows at 60.
bool CameraRenderer::DoCulling(host::gfx::CullingResults& cullingResults, host::gfx::RenderContext& context,
                               const host::gfx::Camera& pCamera, const KVPipelineSettings& settings) {
    std::optional<host::gfx::CullingParameters> parameters = host::gfx::CullingParameters::of(pCamera);
    if (!parameters) return false;
    parameters->shadowDistance = std::min(settings.m_pShadowSettings->m_fMaxDistance, pCamera.farPlane);
    cullingResults = context.cull(*parameters);
    return true;
}

void CameraRenderer::DoCameraClear(host::gfx::RenderContext& context, const host::gfx::Camera& pCamera) {
    const auto flag = static_cast<int>(pCamera.clearMode);
    host::gfx::SampleScope sample(context, m_pCommandBuffer, uniforms().cameraClear);
    // Tests bits of the clear mode: a value of 1 passes true and false, 2 passes true and true,
    // and 4 has neither low bit set and records no clear.
    if ((flag & 3) != 0) m_pCommandBuffer.clearTarget(true, (flag & 2) != 0, pCamera.background);
    sample.end();
}

// Light data and indices are requested only when the settings assign lights per object; `wanted`
// at false overrides that and asks for nothing.
PerObject CameraRenderer::perObjectData(const KVPipelineSettings& settings, bool wanted) const {
    if (!wanted) return PerObject::None;
    const PerObject probesAndLightmaps = PerObject::LightProbes | PerObject::ReflectionProbes | PerObject::Lightmaps;
    return settings.m_pLightsData->m_bLightsPerObject
               ? probesAndLightmaps | PerObject::LightData | PerObject::LightIndices
               : probesAndLightmaps;
}

void CameraRenderer::ShowTargetShaderPass(const host::gfx::CullingResults& cullingResults,
                                          host::gfx::RenderContext& context,
                                          KorvaneAdditionalCameraData& /*pCameraData*/,
                                          const KVPipelineSettings& settings, host::gfx::PassTag strPassName,
                                          bool bPerObjectData, const host::gfx::QueueRange& pQueueRange) {
    m_DrawSettings = {};
    m_DrawSettings.tags[0] = strPassName;
    m_DrawSettings.sorting = host::gfx::Sorting::Opaque;
    m_DrawSettings.dynamicBatching = settings.m_pBasicData->m_bDynamicBatching;
    m_DrawSettings.perObject = perObjectData(settings, bPerObjectData);
    context.drawRenderers(cullingResults, m_DrawSettings, {.queues = pQueueRange});
}

void CameraRenderer::DrawGeometrys(const host::gfx::CullingResults& cullingResults, host::gfx::RenderContext& context,
                                   KorvaneAdditionalCameraData& pCameraData, const KVPipelineSettings& settings,
                                   bool bShowSkyBox, bool bPerObjectData, bool bOnlyFirstShaderTagId) {
    // Dereferenced without a check, since the render methods that lead here have already returned
    // on a null camera.
    const host::gfx::Camera& camera = *pCameraData.GetBelongCamera();
    m_DrawSettings = {};
    m_DrawSettings.tags[0] = m_DefaultShaderTagId()[0];
    m_DrawSettings.dynamicBatching = settings.m_pBasicData->m_bDynamicBatching;
    m_DrawSettings.perObject = perObjectData(settings, bPerObjectData);
    if (!bOnlyFirstShaderTagId) {
        for (std::size_t i = 1; i < m_DefaultShaderTagId().size(); ++i) {
            // Without the outline switch its index stays empty, and the other tags keep theirs.
            if (i == 3 && KorvanePipeline::m_OnCartoonOutLine == 0) continue;
            m_DrawSettings.tags[i] = m_DefaultShaderTagId()[i];
        }
    }
    // The sky goes first, so geometry covers it and a grabbed image contains it.
    if (bShowSkyBox) context.drawSky(camera);
    m_pHandleRenderTextures.ExtraRenderTargetToShader(context, settings, pCameraData);
    if (m_pHandleRenderTextures.CheckIfNeedGrabTexture(settings, pCameraData)) {
        // Two rounds around the grab: layer 1 is drawn, the image is copied, and layer 2 is drawn
        // with that copy available. On this path an object therefore needs one of those two bits
        // in its layer mask to appear.
        DrawGeometrysByRenderLayers(cullingResults, context, m_DrawSettings, camera, 1);
        m_pHandleRenderTextures.DoGrabTexture(context, settings, pCameraData);
        DrawGeometrysByRenderLayers(cullingResults, context, m_DrawSettings, camera, 2);
    } else {
        DrawGeometrysByRenderLayers(cullingResults, context, m_DrawSettings, camera, allRenderingLayers);
    }
}

// Draws opaque before transparent, so that transparent surfaces blend over what lies behind them.
// It changes the sorting in the caller's settings and sets it afresh for each half, which is why
// the same settings can be passed twice around a grab.
void CameraRenderer::DrawGeometrysByRenderLayers(const host::gfx::CullingResults& cullingResults,
                                                 host::gfx::RenderContext& context,
                                                 host::gfx::DrawSettings& drawingSettings,
                                                 const host::gfx::Camera& /*pCamera*/,
                                                 std::uint32_t renderingLayerMask) {
    drawingSettings.sorting = host::gfx::Sorting::Opaque;
    context.drawRenderers(cullingResults, drawingSettings,
                          {.queues = host::gfx::opaqueQueues, .renderingLayers = renderingLayerMask});
    drawingSettings.sorting = host::gfx::Sorting::Transparent;
    context.drawRenderers(cullingResults, drawingSettings,
                          {.queues = host::gfx::transparentQueues, .renderingLayers = renderingLayerMask});
}

void CameraRenderer::Submit(host::gfx::RenderContext& context, bool bWithLight) {
    // Cleanup precedes the submission, so anything it records goes out with the same frame.
    if (bWithLight) m_pLighting->Cleanup();
    context.submit();
}

// Frees what the lighting, the targets and the frame skipping of this renderer hold. The static
// materials are shared between renderers and are left alone.
void CameraRenderer::Dispose(bool disposing) {
    m_pLighting->Dispose(disposing);
    m_pHandleRenderTextures.Dispose();
    m_pFrameSkip.Release();
}

}  // namespace ovix::render

/*
 * Runs one camera's image through the post effects, or copies it unprocessed when there is nothing
 * to run. The camera entry decides whether a chain is worth trying, publishes the basic-effect and
 * depth globals, then hands over to the second overload, which lists the effects and threads one
 * image through them. That overload's result settles who delivers the picture: on true it has
 * already placed its output, on false the entry makes the plain copy. The command buffer and
 * effect list are reused from call to call, so calls on one object must not overlap.
 */
#include "render/pipeline/post_fx.h"

#include "host/gfx/camera.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {

BasicData::PostBlitType PostFX::m_nPostBlitType = BasicData::PostBlitType::MultiCombine;

// A reflection camera ignores `m_bEnablePostFX`, while scene view and preview cameras get false
// and so end in the plain copy. The camera is dereferenced unchecked, so it must exist.
bool PostFX::IsOnPostFX(KorvaneAdditionalCameraData& pCameraData) const {
    switch (pCameraData.GetBelongCamera()->type) {
        case host::gfx::CameraType::Game: return pCameraData.m_bEnablePostFX;
        case host::gfx::CameraType::Reflection: return true;
        default: return false;
    }
}

void PostFX::OnPostEffects(host::gfx::RenderContext& pContext, const KVPipelineSettings& settings,
                           KorvaneAdditionalCameraData& pCameraData, HandleRenderTextures& pHandleRenderTextures) {
    const host::Ref<host::gfx::RenderTarget> source = pCameraData.MRT_RenderTexture[0];
    const auto& manager = KorvanePipelineAsset::CurrentLightingAndFXEffectsManager();
    // A camera that keeps the engine's target has no source, and so no chain.
    const bool tried = source && pCameraData.NeedCreateRT() && IsOnPostFX(pCameraData) && manager &&
                       (manager->CurrentPostProcess ||
                        (KorvanePipeline::m_OnAntiAliasing != 0 && !manager->CurrentAntiAliasing.empty()));
    // Either a post profile or usable anti-aliasing is enough. With no `CurrentPostProcess` and an
    // empty `CurrentAntiAliasing`, the camera goes straight to the copy, whatever the
    // anti-aliasing setting.
    if (tried) {
        // The basic effects publish globals only, which the chain's shaders may read too.
        const std::shared_ptr<BasicEffectsData> specified = pCameraData.GetSpecifiedBasicEffectsData();
        // The camera's own set wins over the manager's, and when both are null nothing is
        // published.
        if (BasicEffectsData* basic = specified ? specified.get() : manager->BasicEffects_Running().get())
            basic->SetDataToShader();
        pHandleRenderTextures.SetDepthDataToShader(pContext, pCameraData, false);
        if (OnPostEffects(*manager, settings, pCameraData, pContext, pHandleRenderTextures)) return;
    }
    pHandleRenderTextures.CopyRT2CT(pCameraData, pContext, source, true);
}

// Idle effects are listed as well, because the chain loop calls each listed step; only the count
// tells whether there is work. The list keeps a bare address, so the effect must outlive the chain
// run.
void PostFX::AddToList(VelmirEffects& pVelmirEffect, int& nFXCount) {
    m_AllVelmirEffects.push_back(&pVelmirEffect);
    if (pVelmirEffect.IsNeedRun()) ++nFXCount;
}

bool PostFX::OnPostEffects(LightingAndFXEffectsManager& pLightingAndFXEffectsManager,
                           const KVPipelineSettings& /*settings*/, KorvaneAdditionalCameraData& pCameraData,
                           host::gfx::RenderContext& pContext, HandleRenderTextures& pHandleRenderTextures) {
    auto& manager = pLightingAndFXEffectsManager;
    // Held as a shared pointer for the whole call, since `profile` and the listed effects point
    // into it.
    const std::shared_ptr<PostProcessData> specified = pCameraData.GetSpecifiedPostProcessData();
    PostProcessData* profile = specified ? specified.get() : manager.PostEffects_Running().get();

    const host::Ref<host::gfx::Camera>& camera = pCameraData.GetBelongCamera();
    host::Ref<host::gfx::RenderTarget> source = pCameraData.MRT_RenderTexture[0];
    if (camera->type != host::gfx::CameraType::SceneView && camera->type != host::gfx::CameraType::Preview &&
        camera->target)
        source = camera->target;
    if (!profile) return false;

    m_AllVelmirEffects.clear();
    int count = 0;
    // The order of these calls is the order of processing: anti-aliasing sees the raw image, air
    // disturbance the output of the ten before it.
    AddToList(manager.AntiAliasing_Running(), count);
    AddToList(profile->m_pAmbientOcclusionEffects, count);
    AddToList(profile->m_pMotionBlur, count);
    AddToList(profile->m_pGodRayEffects, count);
    AddToList(profile->m_pPaletteEffect, count);
    AddToList(profile->m_pScreenSpaceReflection, count);
    AddToList(profile->m_pBloomEffect, count);
    AddToList(profile->m_pScreenSpaceGI, count);
    AddToList(manager.PostWaveEffect_Running(), count);
    AddToList(profile->m_pDepthFieldEffect, count);
    AddToList(profile->m_pAirDisturbance, count);
    if (count == 0) return false;

    // Every step is called, so that one that stopped running gives its old output back.
    host::Ref<host::gfx::RenderTarget> result = source;
    // If bloom alone needs to run, the count is 1 and still all eleven steps are called, each
    // handed what the one before returned.
    for (VelmirEffects* effect : m_AllVelmirEffects)
        result = effect->DoEffect(result, pCameraData, m_pCommandBuffer, pContext);

    if (camera != host::gfx::Camera::main() || KorvaneAdditionalCameraData::HasOverlayCamera() <= 0) {
        pHandleRenderTextures.CopyRT2CT(pCameraData, pContext, result, false);
        return true;
    }
    // The overlay camera draws over the processed image in the main camera's targets and makes the final copy.
    pCameraData.RunCaptureScreenTexture(result, pCameraData, m_pCommandBuffer, pContext);
    m_pCommandBuffer.blit(result, pCameraData.MRT_RenderTexture[0]);
    // The recorded work is submitted here, so the blit into the main camera's target is queued
    // before the caller goes on.
    pContext.executeAndClear(m_pCommandBuffer);
    return true;
}

}  // namespace ovix::render

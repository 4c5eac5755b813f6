// The post chain proper, which lives with the screen effects that it runs.
#include "host/gfx/camera.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/post_fx.h"

namespace ovix::render {

// Lists the effect even when it need not run, but counts only those that must. The list holds
// plain pointers and owns nothing; the caller zeroes the count.
void PostFX::AddToList(VelmirEffects& pVelmirEffect, int& nFXCount) {
    m_AllVelmirEffects.push_back(&pVelmirEffect);
    if (pVelmirEffect.IsNeedRun()) ++nFXCount;
}

bool PostFX::OnPostEffects(LightingAndFXEffectsManager& pLightingAndFXEffectsManager,
                           const KVPipelineSettings& /*settings*/, KorvaneAdditionalCameraData& pCameraData,
                           host::gfx::RenderContext& pContext, HandleRenderTextures& pHandleRenderTextures) {
    auto& manager = pLightingAndFXEffectsManager;
    // Holding this shared pointer keeps a camera's own profile alive through the chain. Such a
    // profile replaces the running one, though anti-aliasing and post waves still come from the
    // manager.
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
    // The order of these calls is the order of drawing, so moving one changes the image that it
    // and its followers receive.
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
    // False tells the caller that nothing was drawn or copied here.
    if (count == 0) return false;

    // Every step is called, so that one that stopped running gives its old output back.
    host::Ref<host::gfx::RenderTarget> result = source;
    // Each output is the next input; an effect that returns its source leaves the image as it was.
    for (VelmirEffects* effect : m_AllVelmirEffects)
        result = effect->DoEffect(result, pCameraData, m_pCommandBuffer, pContext);

    // Only the main camera with an overlay present goes past this branch; the others get their
    // final copy here.
    if (camera != host::gfx::Camera::main() || KorvaneAdditionalCameraData::HasOverlayCamera() <= 0) {
        pHandleRenderTextures.CopyRT2CT(pCameraData, pContext, result, false);
        return true;
    }
    // The overlay camera draws over the processed image in the main camera's targets and makes the final copy.
    pCameraData.RunCaptureScreenTexture(result, pCameraData, m_pCommandBuffer, pContext);
    // The result may lie in an effect's own target, so it goes back to where the overlay will
    // draw.
    m_pCommandBuffer.blit(result, pCameraData.MRT_RenderTexture[0]);
    // Submits the blit now and leaves the buffer empty for later commands.
    pContext.executeAndClear(m_pCommandBuffer);
    return true;
}

}  // namespace ovix::render

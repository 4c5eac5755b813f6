#include "render/pipeline/post_fx.h"

#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/handle_render_textures.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "render/pipeline/korvane_pipeline.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {

BasicData::PostBlitType PostFX::m_nPostBlitType = BasicData::PostBlitType::MultiCombine;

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
    if (tried) {
        // The basic effects publish globals only, which the chain's shaders may read too.
        const std::shared_ptr<BasicEffectsData> specified = pCameraData.GetSpecifiedBasicEffectsData();
        if (BasicEffectsData* basic = specified ? specified.get() : manager->BasicEffects_Running().get())
            basic->SetDataToShader();
        pHandleRenderTextures.SetDepthDataToShader(pContext, pCameraData, false);
        if (OnPostEffects(*manager, settings, pCameraData, pContext, pHandleRenderTextures)) return;
    }
    pHandleRenderTextures.CopyRT2CT(pCameraData, pContext, source, true);
}

}  // namespace ovix::render

#pragma once

#include <vector>

#include "host/gfx/command_buffer.h"
#include "host/gfx/render_context.h"
#include "render/pipeline/kv_pipeline_settings.h"

namespace ovix::render {

class HandleRenderTextures;
class KorvaneAdditionalCameraData;
class LightingAndFXEffectsManager;
class VelmirEffects;

/// The camera's post chain of eleven steps, each reading the previous one's output, and the plain copy to its target
/// when no effect runs. One per camera renderer. Main thread.
class PostFX {
public:
    static constexpr const char* m_strBufferName = "Korvane PostFX";

    /// The final-combine type, copied from the settings every frame; combining several effects until the first frame.
    static BasicData::PostBlitType m_nPostBlitType;

    /// The camera entry, after the geometry and before the depth index flips. The settings are not read.
    void OnPostEffects(host::gfx::RenderContext& pContext, const KVPipelineSettings& settings,
                       KorvaneAdditionalCameraData& pCameraData, HandleRenderTextures& pHandleRenderTextures);
    /// Runs the chain; false when nothing ran and the caller must copy plainly.
    bool OnPostEffects(LightingAndFXEffectsManager& pLightingAndFXEffectsManager, const KVPipelineSettings& settings,
                       KorvaneAdditionalCameraData& pCameraData, host::gfx::RenderContext& pContext,
                       HandleRenderTextures& pHandleRenderTextures);

    /// Whether the camera runs the chain at all.
    bool IsOnPostFX(KorvaneAdditionalCameraData& pCameraData) const;
    /// Lists the effect, and counts it when it needs to run.
    void AddToList(VelmirEffects& pVelmirEffect, int& nFXCount);

private:
    host::gfx::CommandBuffer m_pCommandBuffer{m_strBufferName};
    std::vector<VelmirEffects*> m_AllVelmirEffects;  ///< The chain of the current call; its storage is reused.
};

}  // namespace ovix::render

#pragma once

#include "host/gfx/command_buffer.h"
#include "host/gfx/render_context.h"
#include "render/pipeline/kv_pipeline_settings.h"

namespace ovix::render {

class HandleRenderTextures;
class KorvaneAdditionalCameraData;
class LightingAndFXEffectsManager;

/// The camera's post chain, and the plain copy to its target when no effect runs. The chain's effects come with the
/// screen effects; until a manager with profiles is current, every camera gets the plain copy. Main thread.
class PostFX {
public:
    static constexpr const char* bufferName = "Korvane PostFX";

    /// The final-combine type, copied from the settings every frame.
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

private:
    host::gfx::CommandBuffer m_pCommandBuffer{bufferName};
};

}  // namespace ovix::render

#pragma once

#include "host/gfx/command_buffer.h"
#include "host/gfx/render_context.h"
#include "render/pipeline/kv_pipeline_settings.h"

namespace ovix::render {

/// The holder beside the post chain for a combining stage that gathers the effects' slots into one pass. Nothing fills
/// its slots or its output yet, so `DoFinalCombine` hands back what it holds and records nothing. Main thread.
class PostEffectsFinalCombine {
public:
    struct Slots {
        host::Ref<host::gfx::Material> m_EffectsMaterial;
        float m_Bloom_fIntensity = 0;
        float m_Bloom_fSaturation = 0;
        float m_Bloom_fDarkAreaWeakened = 0;
        host::Ref<host::gfx::RenderTarget> m_Bloom_RT;
        float m_DepthField_fEyePos = 0;
        float m_DepthField_fNotBlurRange = 0;
        float m_DepthField_fBlurChangeRange = 0;
        float m_DepthField_fBlurValue = 0;
        host::Ref<host::gfx::RenderTarget> m_DepthField_RT;
        host::Vec4 m_AntiAliasing_FXAAConfig{0};
        host::Vec4 m_AntiAliasing_FXAAConfig2{0};
        host::Ref<host::gfx::RenderTarget> m_pOutputRenderTexture;
    };

    /// The shared slots, made on first use.
    static Slots& slots();
    /// The blit type lives with the chain, which the frame loop sets every frame.
    static BasicData::PostBlitType m_nPostBlitType();

    /// Makes the material of "Hidden/KVP/PostEffectsFinalCombine" when missing.
    static void InitMaterial();
    /// Gives the bloom and depth-of-field slots back to the pool.
    static void Clear();
    /// The held output, null while none is held.
    static host::Ref<host::gfx::RenderTarget> DoFinalCombine(host::gfx::TargetRef sourceHDR, host::gfx::TargetRef dest,
                                                             host::gfx::CommandBuffer& pCommandBuffer,
                                                             host::gfx::RenderContext& pContext, float sourceWidth,
                                                             float sourceHeight);
};

}  // namespace ovix::render

/*
 * Keeps one process-wide set of combine settings, textures, material and output, which the
 * material, cleanup and combine functions reach through slots(). InitMaterial fills the material
 * slot, and Clear gives back the bloom and depth-of-field textures. DoFinalCombine reads the
 * output slot alone, ignores its arguments and needs neither of the other calls before it. The
 * blit type is not part of that set and is read from PostFX.
 */
#include "render/effects/post_effects_final_combine.h"

#include "host/gfx/shader_values.h"
#include "render/effects/effect_material.h"
#include "render/effects/velmir_effects.h"
#include "render/pipeline/post_fx.h"

namespace ovix::render {
namespace {

/// The names the combining shader would read; resolved once, none is set yet.
struct Uniforms {
    host::gfx::PropertyId bloomIntensity{"m_Bloom_fIntensity"};
    host::gfx::PropertyId bloomSaturation{"m_Bloom_fSaturation"};
    host::gfx::PropertyId bloomDarkAreaWeakened{"m_Bloom_fDarkAreaWeakened"};
    host::gfx::PropertyId bloomTexture{"m_Bloom_RT"};
    host::gfx::PropertyId depthFieldEyePos{"m_DepthField_fEyePos"};
    host::gfx::PropertyId depthFieldNotBlurRange{"m_DepthField_fNotBlurRange"};
    host::gfx::PropertyId depthFieldBlurChangeRange{"m_DepthField_fBlurChangeRange"};
    host::gfx::PropertyId depthFieldBlurValue{"m_DepthField_fBlurValue"};
    host::gfx::PropertyId depthFieldTexture{"m_DepthField_RT"};
    host::gfx::PropertyId fxaaConfig{"m_AntiAliasing_FXAAConfig"};
    host::gfx::PropertyId fxaaConfig2{"m_AntiAliasing_FXAAConfig2"};
    // Unlike the names above, these three motion blur names have no member of the same name in
    // Slots.
    host::gfx::PropertyId blurVector{"m_BlurVector_MotionBlur"};
    host::gfx::PropertyId roteBlurVector{"m_RoteBlurVector_MotionBlur"};
    host::gfx::PropertyId motionData{"m_MotionData_MotionBlur"};
};

}  // namespace

PostEffectsFinalCombine::Slots& PostEffectsFinalCombine::slots() {
    static Slots holder;
    return holder;
}

BasicData::PostBlitType PostEffectsFinalCombine::m_nPostBlitType() { return PostFX::m_nPostBlitType; }

void PostEffectsFinalCombine::InitMaterial() {
    // Being local, the names are resolved on the first call and not during static initialisation;
    // the cast only silences the unused-variable warning.
    static const Uniforms ids;
    (void)ids;
    if (!slots().m_EffectsMaterial)
        slots().m_EffectsMaterial = makeEffectMaterial("Hidden/KVP/PostEffectsFinalCombine");
}

void PostEffectsFinalCombine::Clear() {
    // The material and the held output stay in their slots.
    releaseTarget(slots().m_Bloom_RT);
    releaseTarget(slots().m_DepthField_RT);
}

host::Ref<host::gfx::RenderTarget> PostEffectsFinalCombine::DoFinalCombine(
    host::gfx::TargetRef /*sourceHDR*/, host::gfx::TargetRef /*dest*/, host::gfx::CommandBuffer& /*pCommandBuffer*/,
    host::gfx::RenderContext& /*pContext*/, float /*sourceWidth*/, float /*sourceHeight*/) {
    return slots().m_pOutputRenderTexture;
}

}  // namespace ovix::render

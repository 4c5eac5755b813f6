/*
 * Filters an image in two immediate blits through a temporary target and keeps the result in a
 * lease owned by the effect. The material is made on the first run, and the public parameters are
 * sent to it on each run, so a changed value takes effect at the next call.
 */
#include "render/effects/realistic_skin_effect.h"

#include "host/app/application.h"
#include "host/gfx/immediate.h"
#include "render/effects/effect_material.h"
#include "render/pipeline/release_target.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId mask{"m_MaskTex"};
    host::gfx::PropertyId level{"m_fLevel"};
    host::gfx::PropertyId correction{"m_fCorrection"};
    host::gfx::PropertyId maxDepthDifference{"m_fMaxdd"};
    host::gfx::PropertyId width{"m_fWidth"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

const host::Ref<host::gfx::RenderTarget>& RealisticSkinEffect::DoRealisticSkinEffect(
    const host::Ref<host::gfx::Texture>& source, const host::gfx::Camera& /*pCamera*/,
    const host::Ref<host::gfx::Texture>& pMaskTex) {
    namespace gfx = host::gfx;
    if (!m_EffectsMaterial) {
        m_EffectsMaterial = makeEffectMaterial("Hidden/KVP/RealisticSkinEffect");
        SendDataToShader();
    }
    // Both targets follow the screen and not the source, so a source of another size is rescaled
    // by the first blit.
    const int width = host::screen().width;
    const int height = host::screen().height;
    // The previous result is let go before a new target is taken, so the two need not be held
    // together. The returned reference points into this lease, so a caller must not count on the
    // old image after calling again.
    m_pOutputRenderTexture.reset();
    m_pOutputRenderTexture.reset(gfx::targetPool().take(width, height, 0, gfx::TargetFormat::Default));
    SendDataToShader();
    m_EffectsMaterial->setTexture(uniforms().mask, pMaskTex);
    m_TempRenderTexture1 = gfx::targetPool().take(width, height, 0, gfx::TargetFormat::Default);
    gfx::immediate::blit(source, m_TempRenderTexture1, m_EffectsMaterial, 0);
    // Pass 1 reads what pass 0 wrote, so the temporary can be released only after this blit.
    gfx::immediate::blit(m_TempRenderTexture1, m_pOutputRenderTexture.get(), m_EffectsMaterial, 1);
    releaseTarget(m_TempRenderTexture1);
    return m_pOutputRenderTexture.get();
}

void RealisticSkinEffect::SendDataToShader() {
    const Uniforms& ids = uniforms();
    m_EffectsMaterial->setFloat(ids.level, m_fLevel);
    m_EffectsMaterial->setFloat(ids.correction, m_fCorrection);
    m_EffectsMaterial->setFloat(ids.maxDepthDifference, m_fMaxdd);
    m_EffectsMaterial->setFloat(ids.width, m_fWidth);
}

}  // namespace ovix::render

/*
 * Blurs by running one material pass along a chain of pooled targets, each pass reading what the
 * one before it wrote. The end of the chain is copied into an output target that the effect keeps,
 * and the chain is released before the call returns. The setters only store values, which take
 * effect at the next blur.
 */
#include "render/effects/full_screen_blur_effect.h"

#include <algorithm>

#include "host/gfx/immediate.h"
#include "render/effects/effect_material.h"
#include "render/pipeline/release_target.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId color{"m_Color"};
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

// Only the upper end is capped: 25 becomes 20, while -3 is stored as it is and counts as no pass
// when drawing.
void FullScreenBlurEffect::setActiveTimes(int value) { m_nActiveTimes = std::min(value, maximumPasses); }

const host::Ref<host::gfx::RenderTarget>& FullScreenBlurEffect::DoFullScreenBlurEffect(
    const host::Ref<host::gfx::Texture>& source) {
    namespace gfx = host::gfx;
    InitMaterial();
    const int width = source->width();
    const int height = source->height();
    // The old result is let go before the new one is taken, so the effect does not hold two
    // outputs at once.
    m_pOutputRenderTexture.reset();
    m_pOutputRenderTexture.reset(gfx::targetPool().take(width, height, 0, gfx::TargetFormat::Default));
    m_EffectsMaterial->setColor(uniforms().color, m_Color);

    // The field may have been written past the setter's cap; the slots end at the cap.
    const int passes = std::clamp(m_nActiveTimes, 0, maximumPasses);
    if (passes < 1) {
        gfx::immediate::blit(source, m_pOutputRenderTexture.get());
        return m_pOutputRenderTexture.get();
    }
    for (int i = 0; i < passes; ++i) {
        m_TempRenderTextureArray[i] = gfx::targetPool().take(width, height, 0, gfx::TargetFormat::Default);
        // With three passes the chain is source to slot 0, slot 0 to slot 1, slot 1 to slot 2;
        // slot 2 is then copied out.
        const gfx::TargetRef from = i == 0 ? gfx::TargetRef(source) : gfx::TargetRef(m_TempRenderTextureArray[i - 1]);
        gfx::immediate::blit(from, m_TempRenderTextureArray[i], m_EffectsMaterial, 0);
    }
    gfx::immediate::blit(m_TempRenderTextureArray[passes - 1], m_pOutputRenderTexture.get());
    for (int i = 0; i < passes; ++i) releaseTarget(m_TempRenderTextureArray[i]);
    return m_pOutputRenderTexture.get();
}

void FullScreenBlurEffect::InitMaterial() {
    if (!m_EffectsMaterial) m_EffectsMaterial = makeEffectMaterial("Hidden/KVP/ScreenBlur");
}

}  // namespace ovix::render

/*
 * Holds the fallback behaviour of the effect base class and the helper that takes a target shaped
 * like its source. An effect that overrides neither ValueZero nor DoEffect throws from the first
 * and yields no target from the second.
 */
#include "render/effects/velmir_effects.h"

#include "render/pipeline/handle_render_textures.h"

namespace ovix::render {

VelmirEffects::~VelmirEffects() = default;

VelmirEffects& VelmirEffects::ValueZero() {
    if (!m_ValueZero) throw base::NullReferenceError("this screen effect has no zero twin");
    return *m_ValueZero;
}

host::Ref<host::gfx::RenderTarget> VelmirEffects::DoEffect(const host::Ref<host::gfx::RenderTarget>& /*source*/,
                                                           KorvaneAdditionalCameraData& /*pCameraData*/,
                                                           host::gfx::CommandBuffer& /*pCommandBuffer*/,
                                                           host::gfx::RenderContext& /*pContext*/) {
    // Null is not what an idle MaterialEffect returns: that one hands back the source.
    return nullptr;
}

namespace effects {

host::Ref<host::gfx::RenderTarget> takeLike(std::string_view name, const host::gfx::RenderTarget& source) {
    return HandleRenderTextures::GetTemporaryRT(name, source.width(), source.height(), 0, source.format());
}

}  // namespace effects

}  // namespace ovix::render

#pragma once

#include "render/effects/velmir_effects.h"

namespace ovix::render {

/// An effect of the chain whose own drawing is not here yet: it never runs, passes its source through, and copies and
/// blends only its active flag. The effect's own file replaces it with the effect.
template <class Derived, VelmirEffects::EffectType type>
class PassThroughEffect : public ScreenEffect<Derived> {
public:
    PassThroughEffect() : ScreenEffect<Derived>(type) {}

    host::Ref<host::gfx::RenderTarget> DoEffect(const host::Ref<host::gfx::RenderTarget>& source,
                                                KorvaneAdditionalCameraData& /*pCameraData*/,
                                                host::gfx::CommandBuffer& /*pCommandBuffer*/,
                                                host::gfx::RenderContext& /*pContext*/) override {
        this->Release();
        return source;
    }

    static constexpr auto fields() { return std::tuple{}; }
};

}  // namespace ovix::render

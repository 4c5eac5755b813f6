#pragma once

#include "host/math/vector.h"
#include "render/effects/pass_through_effect.h"

namespace ovix::render {

class PaletteEffect final : public PassThroughEffect<PaletteEffect, VelmirEffects::EffectType::PaletteEffect> {
public:
    /// The diffusion ring's world centre, shared by every palette.
    static const host::Vec3& DiffusionCenterPos() { return centre(); }
    static void setDiffusionCenterPos(const host::Vec3& position) { centre() = position; }

private:
    static host::Vec3& centre() {
        static host::Vec3 position{0, 0, 0};
        return position;
    }
};

}  // namespace ovix::render

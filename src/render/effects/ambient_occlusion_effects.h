#pragma once

#include "render/effects/pass_through_effect.h"

namespace ovix::render {

class AmbientOcclusionEffects final
    : public PassThroughEffect<AmbientOcclusionEffects, VelmirEffects::EffectType::AmbientOcclusion> {};

}  // namespace ovix::render

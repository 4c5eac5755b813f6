#pragma once

#include "render/effects/pass_through_effect.h"

namespace ovix::render {

class GodRayEffects final : public PassThroughEffect<GodRayEffects, VelmirEffects::EffectType::AmbientOcclusion> {};

}  // namespace ovix::render

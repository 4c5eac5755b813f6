#pragma once

#include "render/effects/pass_through_effect.h"

namespace ovix::render {

class DepthFieldEffect final : public PassThroughEffect<DepthFieldEffect, VelmirEffects::EffectType::DepthField> {};

}  // namespace ovix::render

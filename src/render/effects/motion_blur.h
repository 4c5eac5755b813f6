#pragma once

#include "render/effects/pass_through_effect.h"

namespace ovix::render {

class MotionBlur final : public PassThroughEffect<MotionBlur, VelmirEffects::EffectType::MotionBlur> {};

}  // namespace ovix::render

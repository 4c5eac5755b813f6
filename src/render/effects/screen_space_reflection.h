#pragma once

#include "render/effects/pass_through_effect.h"

namespace ovix::render {

class ScreenSpaceReflection final
    : public PassThroughEffect<ScreenSpaceReflection, VelmirEffects::EffectType::ScreenSpaceReflection> {};

}  // namespace ovix::render

#pragma once

#include "render/effects/pass_through_effect.h"

namespace ovix::render {

class ScreenSpaceGI final : public PassThroughEffect<ScreenSpaceGI, VelmirEffects::EffectType::ScreenSpaceGI> {};

}  // namespace ovix::render

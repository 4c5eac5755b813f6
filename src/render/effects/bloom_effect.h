#pragma once

#include "render/effects/pass_through_effect.h"

namespace ovix::render {

class BloomEffect final : public PassThroughEffect<BloomEffect, VelmirEffects::EffectType::Bloom> {};

}  // namespace ovix::render

/*
 * Adds LightingAndFXEffectsManager, PostProcess and BasicEffects to the given module in a single
 * call.
 */
#include "render/effects/types.h"

#include "base/type_builder.h"
#include "render/effects/lighting_and_fx_effects_manager.h"

namespace ovix::render {

void registerEffectsTypes(base::Module& module) {
    module.add<LightingAndFXEffectsManager, PostProcess, BasicEffects>();
}

}  // namespace ovix::render

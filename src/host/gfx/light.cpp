/*
 * Enabling a light enters it in the shared roster and disabling takes it out, so `all` returns
 * what the roster holds and needs no search of the scene.
 */
#include "host/gfx/light.h"

#include "base/type_builder.h"
#include "host/gfx/roster.h"

namespace host::gfx {

void describe(base::TypeBuilder<LightType>& type) { OVIX_VALUES(type, LightType, Directional, Point, Spot, Other); }

std::span<Light* const> Light::all() { return Roster<Light>::all(); }
void Light::onEnable() { Roster<Light>::join(this); }
void Light::onDisable() { Roster<Light>::leave(this); }

void Light::describe(base::TypeBuilder<Light>& builder) {
    builder.extends<Component>();
    OVIX_FIELDS(builder, Light, type, color, intensity, range, innerAngle, outerAngle, castsShadows, shadowStrength,
                shadowBias, shadowNormalBias, shadowNearPlane);
}

}  // namespace host::gfx

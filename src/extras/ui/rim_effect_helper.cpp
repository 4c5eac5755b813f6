/*
 * Swings a rim colour, power and intensity between two authored ends and writes them to the
 * materials of the renderers found at creation. The position in the swing comes from the clock
 * alone, with no state kept between frames, so instances with equal durations move in step.
 */
#include "extras/ui/rim_effect_helper.h"

#include <cmath>

#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/gfx/material.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"

namespace ovix::extras {
namespace {

host::Color lerp(const host::Color& a, const host::Color& b, float t) {
    return host::Color(glm::mix(a.toVec4(), b.toVec4(), t));
}

}  // namespace

// The list is gathered once, so renderers added later are not affected.
void RimEffectHelper::onCreate() { _renderers = sceneObject().getComponentsInChildren<host::gfx::Renderer>(); }

void RimEffectHelper::onUpdate() {
    static const host::gfx::PropertyId colorId = "_RimColor", powerId = "_RimPower", intensityId = "_RimIntensity";
    static const host::gfx::Keyword keyword = "RIMCOLOR";
    // Written this way the test also rejects NaN, besides the zero that would break the divisions
    // below.
    if (!(duration > 0)) return;
    const float t = host::clock().realTime();
    const float phase = std::fmod(t, duration) / duration;
    // Odd spans run backwards. With duration 2, time 5 gives phase 0.5 in span 2, halfway
    // forwards; time 7 gives 0.5 in span 3, halfway back. Swapping the ends keeps the values
    // continuous where spans meet.
    const bool back = static_cast<long long>(std::floor(t / duration)) % 2 != 0;
    const host::Color color = back ? lerp(toColor, fromColor, phase) : lerp(fromColor, toColor, phase);
    const float power = back ? std::lerp(toPower, fromPower, phase) : std::lerp(fromPower, toPower, phase);
    const float intensity =
        back ? std::lerp(toInternsity, fromIntensity, phase) : std::lerp(fromIntensity, toInternsity, phase);
    for (const auto& renderer : _renderers) {
        if (!renderer) continue;
        const host::Ref<host::gfx::Material> material = renderer->ownMaterial();
        if (!material) continue;
        material->enableKeyword(keyword);
        material->setColor(colorId, color);
        material->setFloat(powerId, power);
        material->setFloat(intensityId, intensity);
    }
}

void RimEffectHelper::describe(base::TypeBuilder<RimEffectHelper>& type) {
    type.extends<host::Behaviour>();
    type.field("fromColor", &RimEffectHelper::fromColor);
    type.field("toColor", &RimEffectHelper::toColor);
    type.field("fromPower", &RimEffectHelper::fromPower);
    type.field("toPower", &RimEffectHelper::toPower);
    type.field("fromIntensity", &RimEffectHelper::fromIntensity);
    type.field("toInternsity", &RimEffectHelper::toInternsity);
    type.field("duration", &RimEffectHelper::duration);
}

}  // namespace ovix::extras

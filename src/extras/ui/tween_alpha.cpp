/*
 * Fades a graphic in one leg after another, timed by the real clock. Creation finds the graphic,
 * or disables the behaviour when there is none, and enabling begins a leg at `From`. Each update
 * sets the alpha for the time spent and swaps the two ends once the leg is over.
 */
#include "extras/ui/tween_alpha.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/scene/scene_object.h"
#include "host/ui/graphic.h"

namespace ovix::extras {

void TweenAlpha::onCreate() {
    _graphic = sceneObject().getComponent<host::ui::Graphic>();
    if (!_graphic) {
        setEnabled(false);
        return;
    }
    setAlpha(From);
}

void TweenAlpha::onEnable() {
    _start = host::clock().realTime();
    _a = From;
    _b = To;
}

void TweenAlpha::setAlpha(float alpha) {
    if (!_graphic) return;
    host::Color color = _graphic->color();
    color.a = alpha;
    _graphic->setColor(color);
}

void TweenAlpha::onUpdate() {
    const float t = host::clock().realTime();
    const float elapsed = t - _start;
    // The factor is clamped, not the alpha: the swing runs downwards as often as up. No duration jumps at once.
    const float factor = Duration > 0 ? std::clamp(elapsed / Duration, 0.0f, 1.0f) : 1.0f;
    // Halfway through a leg with the default values this gives 0.65.
    setAlpha(std::lerp(_a, _b, factor));
    if (elapsed >= Duration) {
        // The next leg starts now, so time beyond `Duration` is dropped, not carried over.
        _start = t;
        std::swap(_a, _b);
    }
}

void TweenAlpha::describe(base::TypeBuilder<TweenAlpha>& type) {
    type.extends<host::Behaviour>();
    type.field("From", &TweenAlpha::From);
    type.field("To", &TweenAlpha::To);
    type.field("Duration", &TweenAlpha::Duration);
}

}  // namespace ovix::extras

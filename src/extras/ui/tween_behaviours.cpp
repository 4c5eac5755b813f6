/*
 * Both behaviours here keep a resting pose and the tweens they started, and stop those tweens
 * before they write the pose back. The button scale follows pointer events and holds one tween at
 * a time. The floating effect runs up to three independent chains, in which each finished tween
 * starts the next one through its completion callback.
 */
#include "extras/ui/tween_behaviours.h"

#include <cmath>

#include "base/type_builder.h"
#include "host/math/random.h"
#include "host/scene/transform.h"

namespace ovix::extras {

void UIButtonScale::onCreate() {
    if (!tweenTarget) tweenTarget = &transform();
    // Read once at creation and not at each press, when a tween could be halfway.
    _orignalScale = tweenTarget->localScale();
}

void UIButtonScale::stopTween() {
    if (_tween) _tween->stop();
    _tween = nullptr;
}

void UIButtonScale::tweenTo(const host::Vec3& scale) {
    // The old tween must stop first, or two would drive the same scale.
    stopTween();
    if (tweenTarget) _tween = host::ui::Tween::localScale(*tweenTarget, scale, duration);
}

void UIButtonScale::OnPointerDown(const host::ui::PointerEventData&) {
    if (_active) tweenTo(pressed);
}

void UIButtonScale::OnPointerUp(const host::ui::PointerEventData&) { tweenTo(_orignalScale); }

void UIButtonScale::setActive(bool active) {
    _active = active;
    if (active) return;
    // A tween still running would undo the reset.
    stopTween();
    if (tweenTarget) tweenTarget->setLocalScale(_orignalScale);
}

void UIButtonScale::describe(base::TypeBuilder<UIButtonScale>& type) {
    type.extends<host::Behaviour>();
    type.field("tweenTarget", &UIButtonScale::tweenTarget);
    type.field("pressed", &UIButtonScale::pressed);
    type.field("duration", &UIButtonScale::duration);
    type.field("Active", &UIButtonScale::_active);
}

void FloatingEffect::onEnable() {
    host::Transform& own = transform();
    // The pose must be stored before the chains start, since `drift` draws its targets around it
    // and `onDisable` restores it.
    _remembered = {own.localPosition(), own.localEulerAngles(), own.localScale()};
    for (const Chain chain : {position, rotation, scale}) drift(this, chain);
}

void FloatingEffect::onDisable() {
    for (auto& tween : _tweens) {
        if (tween) tween->stop();
        tween = nullptr;
    }
    host::Transform& own = transform();
    own.setLocalPosition(_remembered[position]);
    own.setLocalEulerAngles(_remembered[rotation]);
    own.setLocalScale(_remembered[scale]);
}

void FloatingEffect::drift(host::Ref<FloatingEffect> self, Chain chain) {
    if (!self || !self->isActiveAndEnabled()) return;
    const host::Vec3 range = chain == position   ? self->MoveRange
                             : chain == rotation ? self->RotateRange
                                                 : self->ScaleRange;
    // A zero range ends this chain. Only enabling or a finished tween calls `drift`, so a range
    // set later waits for the next enable.
    if (range == host::Vec3(0)) return;
    host::Random& random = host::Random::shared();
    host::Vec3 target = self->_remembered[chain];
    // Offsets start from the remembered value, not the current one, so they cannot add up: a
    // remembered x of 10 with a range of 2 or -2 gives targets from 8 to 12.
    for (int axis = 0; axis < 3; ++axis) target[axis] += random.range(-std::abs(range[axis]), std::abs(range[axis]));
    const float duration = random.range(self->TweenMaxDuration / 2, self->TweenMaxDuration);
    host::Transform& own = self->transform();
    auto tween = chain == position   ? host::ui::Tween::localPosition(own, target, duration)
                 : chain == rotation ? host::ui::Tween::localEulerAngles(own, target, duration)
                                     : host::ui::Tween::localScale(own, target, duration);
    tween->onComplete = [self, chain] { drift(self, chain); };
    self->_tweens[chain] = std::move(tween);
}

void FloatingEffect::describe(base::TypeBuilder<FloatingEffect>& type) {
    type.extends<host::Behaviour>();
    type.field("MoveRange", &FloatingEffect::MoveRange);
    type.field("RotateRange", &FloatingEffect::RotateRange);
    type.field("ScaleRange", &FloatingEffect::ScaleRange);
    type.field("TweenMaxDuration", &FloatingEffect::TweenMaxDuration);
}

}  // namespace ovix::extras

/*
 * Drives transforms, materials and a graphic's alpha from per-frame updates, with each behaviour
 * keeping its own state. Components are found at creation and checked before use, so a missing one
 * skips the work that needs it. The rim glow derives its swing from the real clock alone, whereas
 * the alpha swing remembers when its leg began and the water jitter carries its strength and phase
 * from frame to frame. The remaining types only describe their data for registration.
 */
#include "extras/ui/visual_behaviours.h"

#include <algorithm>
#include <cmath>

#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/app/input.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "host/ui/graphic.h"

namespace ovix::extras {
namespace {

// Alpha is blended along with the colour, and `t` is not clamped.
host::Color lerp(const host::Color& a, const host::Color& b, float t) {
    return host::Color(glm::mix(a.toVec4(), b.toVec4(), t));
}

}  // namespace

void RotateSelf::onUpdate() {
    if (EulerAngles == host::Vec3(0)) return;
    const host::Clock& clock = host::clock();
    const float seconds = IgnoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
    // At 90 degrees a second, a frame of 0.02 seconds adds 1.8 degrees.
    transform().setEulerAngles(transform().eulerAngles() + EulerAngles * seconds);
}

void RotateSelf::describe(base::TypeBuilder<RotateSelf>& type) {
    type.extends<host::Behaviour>();
    type.field("EulerAngles", &RotateSelf::EulerAngles);
    type.field("IgnoreTimeScale", &RotateSelf::IgnoreTimeScale);
}

// The list is made once, so renderers added to the children later do not glow.
void RimEffectHelper::onCreate() { _renderers = sceneObject().getComponentsInChildren<host::gfx::Renderer>(); }

void RimEffectHelper::onUpdate() {
    static const host::gfx::PropertyId colorId = "_RimColor", powerId = "_RimPower", intensityId = "_RimIntensity";
    static const host::gfx::Keyword keyword = "RIMCOLOR";
    // Written this way round so that a NaN is turned away too, along with the zero that the
    // divisions below could not take.
    if (!(duration > 0)) return;
    const float t = host::clock().realTime();
    const float phase = std::fmod(t, duration) / duration;
    // Odd legs run back. With a duration of 2, time 5 is halfway through leg 2, going forward, and
    // time 7 is halfway through leg 3, going back. The ends swap just as the phase falls to 0, so
    // the values do not jump.
    const bool back = static_cast<long long>(std::floor(t / duration)) % 2 != 0;
    const host::Color color = back ? lerp(toColor, fromColor, phase) : lerp(fromColor, toColor, phase);
    const float power = back ? std::lerp(toPower, fromPower, phase) : std::lerp(fromPower, toPower, phase);
    const float intensity =
        back ? std::lerp(toInternsity, fromIntensity, phase) : std::lerp(fromIntensity, toInternsity, phase);
    for (const auto& renderer : _renderers) {
        if (!renderer) continue;
        // Asked for every frame, so a material replaced since the last one gets the keyword and
        // the values as well.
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

void SetWaterHeight::onCreate() {
    if (const auto renderer = sceneObject().getComponent<host::gfx::MeshRenderer>())
        _material = renderer->ownMaterial();
    // Starting from the present position keeps the object's placement from counting as a move.
    _lastPosition = transform().position();
}

void SetWaterHeight::onUpdate() {
    // Only the target's position needs both; the press and the jitter below are handled either
    // way.
    if (_material && Target) {
        const host::Vec3 target = Target->position();
        _material->setFloat("_LevelOfWaterX", target.x);
        _material->setFloat("_LevelOfWaterY", target.y);
        _material->setFloat("_LevelOfWaterZ", target.z);
    }
    if (host::input().wentDown(host::Key::PrimaryButton)) _damping = 0.3f;
    jitter();
}

void SetWaterHeight::jitter() {
    const host::Vec3 position = transform().position();
    const float moved = glm::distance(position, _lastPosition);
    // A step shorter than 0.00001 counts as standing still. `_lastPosition` is then left alone, so
    // a very slow creep adds up until it counts as a move.
    if (moved * moved < 1e-10f) {
        if (_stepCount > 0) {
            // The mean step sets the strength: steps of 0.02 and 0.04 give 0.03 * 15 = 0.45.
            // Clearing the sums makes this happen once for each stop.
            _damping = _stepSum / static_cast<float>(_stepCount) * 15;
            _stepSum = 0;
            _stepCount = 0;
        }
    } else {
        _stepSum += moved;
        ++_stepCount;
        _lastPosition = position;
    }
    if (_damping == 0) return;
    _phase += 0.5f;
    // Zeroed before the write, so the last value sent is 0 and the water comes to rest; the next
    // frame returns above.
    if (_damping < 0.005f) _damping = 0;
    JitterScale = std::sin(_phase) * _damping;
    if (_material) _material->setFloat("_LevelOfWaterOffsetScale", JitterScale);
    // The fade goes by frames, not seconds: a press at 0.3 falls below the 0.005 limit after 80 of
    // them.
    _damping *= 0.95f;
}

void SetWaterHeight::describe(base::TypeBuilder<SetWaterHeight>& type) {
    type.extends<host::Behaviour>();
    type.field("Target", &SetWaterHeight::Target);
}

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
    // Copies of the ends, because the update swaps them; a change to `From` or `To` takes effect
    // at the next enable.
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
    setAlpha(std::lerp(_a, _b, factor));
    // With a `Duration` of zero or less this holds every frame, so the alpha flips between the two
    // ends.
    if (elapsed >= Duration) {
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

void UIButtonClickSound::describe(base::TypeBuilder<UIButtonClickSound>& type) {
    type.extends<host::Behaviour>();
    type.field("soundEvent", &UIButtonClickSound::soundEvent);
}

void AirWall::describe(base::TypeBuilder<AirWall>& type) {
    type.extends<host::Behaviour>();
    type.field("points", &AirWall::points);
    type.field("notConnectHeadTail", &AirWall::notConnectHeadTail);
}

// These last three types have no fields to register, so they name only their base.
void EffectColorHelper::describe(base::TypeBuilder<EffectColorHelper>& type) { type.extends<host::Behaviour>(); }
void AutoStrechImage::describe(base::TypeBuilder<AutoStrechImage>& type) { type.extends<host::Behaviour>(); }
void EmptyBehaviour::describe(base::TypeBuilder<EmptyBehaviour>& type) { type.extends<host::Behaviour>(); }

}  // namespace ovix::extras

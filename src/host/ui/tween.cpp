#include "host/ui/tween.h"

#include <algorithm>
#include <vector>

#include "base/immortal.h"
#include "host/app/clock.h"
#include "host/app/frame_loop.h"
#include "host/math/scalar.h"
#include "host/scene/transform.h"

namespace host::ui {
namespace {

struct Running {
    Running() {
        frameLoop().afterUpdates += [] { Tween::stepAll(clock().unscaledDeltaTime()); };
    }

    std::vector<std::shared_ptr<Tween>> tweens;
    std::vector<std::shared_ptr<Tween>> stepping;  ///< A snapshot, since a completion may start or stop tweens.
};

Running& running() {
    static base::Immortal<Running> instance;
    return *instance;
}

}  // namespace

Tween::Tween(Transform& target, Channel channel, const Vec3& to, float duration)
    : _target(&target), _channel(channel), _to(to), _duration(duration) {
    switch (channel) {
        case Channel::LocalPosition: _from = target.localPosition(); break;
        case Channel::LocalScale: _from = target.localScale(); break;
        case Channel::LocalEulerAngles:
            _from = target.localEulerAngles();
            for (int axis = 0; axis < 3; ++axis) _to[axis] = _from[axis] + deltaAngle(_from[axis], to[axis]);
            break;
    }
}

std::shared_ptr<Tween> Tween::start(Transform& target, Channel channel, const Vec3& to, float duration) {
    std::shared_ptr<Tween> tween(new Tween(target, channel, to, duration));
    running().tweens.push_back(tween);
    return tween;
}

std::shared_ptr<Tween> Tween::localPosition(Transform& target, const Vec3& to, float duration) {
    return start(target, Channel::LocalPosition, to, duration);
}
std::shared_ptr<Tween> Tween::localEulerAngles(Transform& target, const Vec3& to, float duration) {
    return start(target, Channel::LocalEulerAngles, to, duration);
}
std::shared_ptr<Tween> Tween::localScale(Transform& target, const Vec3& to, float duration) {
    return start(target, Channel::LocalScale, to, duration);
}

void Tween::stop() { _playing = false; }

void Tween::apply(float t) {
    // Exact at both ends, and on any axis that does not change.
    const Vec3 value = t >= 1 ? _to : _from + (_to - _from) * t;
    switch (_channel) {
        case Channel::LocalPosition: _target->setLocalPosition(value); break;
        case Channel::LocalEulerAngles: _target->setLocalEulerAngles(value); break;
        case Channel::LocalScale: _target->setLocalScale(value); break;
    }
}

bool Tween::step(float seconds) {
    if (!_playing) return false;
    if (!_target) {
        _playing = false;
        return false;
    }
    _elapsed += seconds;
    // No duration, or a NaN one, reaches the end at once.
    const float t = _duration > 0 ? std::min(_elapsed / _duration, 1.0f) : 1.0f;
    apply(t);
    if (t < 1) return true;
    _playing = false;
    if (onComplete) onComplete();
    return false;
}

void Tween::stepAll(float seconds) {
    Running& all = running();
    all.stepping = all.tweens;
    for (const auto& tween : all.stepping) tween->step(seconds);
    std::erase_if(all.tweens, [](const auto& tween) { return !tween->isPlaying(); });
    all.stepping.clear();
}

}  // namespace host::ui

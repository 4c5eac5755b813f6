#pragma once

#include <functional>
#include <memory>

#include "host/math/vector.h"
#include "host/scene/object.h"

namespace host {
class Transform;
}

namespace host::ui {

/// A change of a transform's local position, rotation or scale over time, linear and in real frame time (a change of
/// time scale does not slow it). It runs after the frame's updates, and ends, without completing, when its target is
/// destroyed. Main thread.
class Tween {
public:
    enum class Channel { LocalPosition, LocalEulerAngles, LocalScale };

    /// From the value that the target has now.
    static std::shared_ptr<Tween> localPosition(Transform& target, const Vec3& to, float duration);
    /// By the shortest way round for each angle.
    static std::shared_ptr<Tween> localEulerAngles(Transform& target, const Vec3& to, float duration);
    static std::shared_ptr<Tween> localScale(Transform& target, const Vec3& to, float duration);

    /// Called once, when the target reaches the end value.
    std::function<void()> onComplete;

    bool isPlaying() const { return _playing; }
    /// Leaves the target where it is now.
    void stop();

    /// Steps every running tween; the frame loop calls it after the updates.
    static void stepAll(float seconds);

private:
    Tween(Transform& target, Channel channel, const Vec3& to, float duration);
    static std::shared_ptr<Tween> start(Transform& target, Channel channel, const Vec3& to, float duration);
    /// False once it is over.
    bool step(float seconds);
    void apply(float t);

    Ref<Transform> _target;
    Channel _channel;
    Vec3 _from;
    Vec3 _to;
    float _duration;
    float _elapsed = 0;
    bool _playing = true;
};

}  // namespace host::ui

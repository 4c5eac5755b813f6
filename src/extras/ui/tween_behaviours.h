#pragma once

#include <array>
#include <memory>

#include "host/scene/behaviour.h"
#include "host/ui/graphic.h"
#include "host/ui/tween.h"

// Behaviours that move their objects with tweens. Main thread.
namespace ovix::extras {

/// Shrinks its target while the pointer presses the button on its object, and lets it grow back on release.
class UIButtonScale : public host::Behaviour {
public:
    host::Ref<host::Transform> tweenTarget;  ///< Its own transform when unset.
    host::Vec3 pressed{0.9f, 0.9f, 0.9f};
    float duration = 0.2f;

    bool Active() const { return _active; }
    /// Off, it puts the target's scale back at once.
    void setActive(bool active);

    void OnPointerDown(const host::ui::PointerEventData& eventData);
    void OnPointerUp(const host::ui::PointerEventData& eventData);

    const host::Vec3& orignalScale() const { return _orignalScale; }
    static void describe(base::TypeBuilder<UIButtonScale>& type);

protected:
    void onCreate() override;

private:
    void tweenTo(const host::Vec3& scale);
    void stopTween();

    bool _active = true;
    host::Vec3 _orignalScale{1};
    std::shared_ptr<host::ui::Tween> _tween;
};

/// Lets its object drift about the position, rotation and scale that it had when enabled, each within its range, with
/// a new random target and duration every time the last is reached.
class FloatingEffect : public host::Behaviour {
public:
    host::Vec3 MoveRange{0};
    host::Vec3 RotateRange{0};
    host::Vec3 ScaleRange{0};
    float TweenMaxDuration = 5;

    static void describe(base::TypeBuilder<FloatingEffect>& type);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    enum Chain { position, rotation, scale };
    static void drift(host::Ref<FloatingEffect> self, Chain chain);

    std::array<host::Vec3, 3> _remembered{};
    std::array<std::shared_ptr<host::ui::Tween>, 3> _tweens;
};

}  // namespace ovix::extras

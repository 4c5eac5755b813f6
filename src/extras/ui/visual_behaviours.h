#pragma once

#include <string>
#include <vector>

#include "host/gfx/material.h"
#include "host/math/color.h"
#include "host/scene/behaviour.h"

namespace host::gfx {
class Renderer;
}
namespace host::ui {
class Graphic;
}

// Small behaviours that artists put on scene objects to move them or feed their shaders. Each works alone on its own
// object; the shaders must use the property names given here. Main thread.
namespace ovix::extras {

/// Turns its object by `EulerAngles` degrees a second.
class RotateSelf : public host::Behaviour {
public:
    host::Vec3 EulerAngles{0};
    bool IgnoreTimeScale = false;

    static void describe(base::TypeBuilder<RotateSelf>& type);

private:
    void onUpdate() override;
};

/// Makes the renderers of its object and its active children glow at the rim, swinging from the "from" values to
/// the "to" values and back, `duration` seconds of real time each way.
class RimEffectHelper : public host::Behaviour {
public:
    host::Color fromColor{1, 0, 0, 1};
    host::Color toColor{1, 0.92156863f, 0.015686275f, 1};
    float fromPower = 1;
    float toPower = 1.5f;
    float fromIntensity = 1;
    float toInternsity = 2;
    float duration = 1;

    static void describe(base::TypeBuilder<RimEffectHelper>& type);

protected:
    void onCreate() override;

private:
    void onUpdate() override;

    std::vector<host::Ref<host::gfx::Renderer>> _renderers;
};

/// Tells the water material of its object where `Target` is, and makes the water jitter when its object stops after
/// moving, or when the pointer is pressed.
class SetWaterHeight : public host::Behaviour {
public:
    host::Ref<host::Transform> Target;
    float JitterScale = 0;  ///< The jitter of the last frame, for game code.

    float damping() const { return _damping; }
    static void describe(base::TypeBuilder<SetWaterHeight>& type);

protected:
    void onCreate() override;

private:
    void onUpdate() override;
    void jitter();

    host::Ref<host::gfx::Material> _material;
    host::Vec3 _lastPosition{0};
    // The steps since the object last stood still, as their sum and count.
    float _stepSum = 0;
    int _stepCount = 0;
    float _damping = 0;
    float _phase = 0;
};

/// Swings the alpha of its object's UI graphic from `From` to `To` and back, `Duration` seconds of real time each way.
class TweenAlpha : public host::Behaviour {
public:
    float From = 1;
    float To = 0.3f;
    float Duration = 0.3f;

    /// The graphic's colour with this alpha; nothing without a graphic.
    void setAlpha(float alpha);

    static void describe(base::TypeBuilder<TweenAlpha>& type);

protected:
    void onCreate() override;
    void onEnable() override;

private:
    void onUpdate() override;

    host::Ref<host::ui::Graphic> _graphic;
    float _start = 0;
    float _a = 1;
    float _b = 0.3f;
};

/// The sound event that game code plays when the button on its object is clicked.
class UIButtonClickSound : public host::Behaviour {
public:
    std::string soundEvent;
    static void describe(base::TypeBuilder<UIButtonClickSound>& type);
};

/// An outline of points for game code.
class AirWall : public host::Behaviour {
public:
    std::vector<host::Vec3> points;
    bool notConnectHeadTail = false;
    static void describe(base::TypeBuilder<AirWall>& type);
};

/// Marks objects for tools; it does nothing itself.
class EffectColorHelper : public host::Behaviour {
public:
    static void describe(base::TypeBuilder<EffectColorHelper>& type);
};

class AutoStrechImage : public host::Behaviour {
public:
    /// Does nothing.
    void doStrech() {}
    static void describe(base::TypeBuilder<AutoStrechImage>& type);
};

class EmptyBehaviour : public host::Behaviour {
public:
    static void describe(base::TypeBuilder<EmptyBehaviour>& type);
};

}  // namespace ovix::extras

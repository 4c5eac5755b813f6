#pragma once

#include "host/scene/behaviour.h"

namespace host::ui {
class Graphic;
}

namespace ovix::extras {

/// Swings the alpha of its object's UI graphic from `From` to `To` and back, `Duration` seconds of real time each way.
/// Main thread.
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

}  // namespace ovix::extras

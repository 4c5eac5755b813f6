#pragma once

#include <vector>

#include "host/math/color.h"
#include "host/scene/behaviour.h"

namespace host::gfx {
class Renderer;
}

namespace ovix::extras {

/// Makes the renderers of its object and its active children glow at the rim, swinging from the "from" values to
/// the "to" values and back, `duration` seconds of real time each way. The shaders
/// must use the property names given here. Main thread.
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

}  // namespace ovix::extras

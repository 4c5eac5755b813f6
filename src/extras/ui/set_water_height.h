#pragma once

#include "host/gfx/material.h"
#include "host/scene/behaviour.h"

namespace ovix::extras {

/// Tells the water material of its object where `Target` is, and makes the water jitter when its object stops after
/// moving, or when the pointer is pressed; without a material or a `Target` it does nothing at all. The water's
/// shader must use the property names given here. Main thread.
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

}  // namespace ovix::extras

/*
 * Adds a turn to the object's Euler angles each frame, scaled by the frame's length.
 */
#include "extras/ui/rotate_self.h"

#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/scene/transform.h"

namespace ovix::extras {

void RotateSelf::onUpdate() {
    // With no turn set, the transform is not written at all.
    if (EulerAngles == host::Vec3(0)) return;
    const host::Clock& clock = host::clock();
    const float seconds = IgnoreTimeScale ? clock.unscaledDeltaTime() : clock.deltaTime();
    // At 90 degrees a second, a frame of 0.02 s adds 1.8.
    transform().setEulerAngles(transform().eulerAngles() + EulerAngles * seconds);
}

void RotateSelf::describe(base::TypeBuilder<RotateSelf>& type) {
    type.extends<host::Behaviour>();
    type.field("EulerAngles", &RotateSelf::EulerAngles);
    type.field("IgnoreTimeScale", &RotateSelf::IgnoreTimeScale);
}

}  // namespace ovix::extras

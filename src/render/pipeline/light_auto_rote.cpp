/*
 * Adds speed times frame time to the Euler angles on each update, so at 90 a full turn takes 4
 * seconds at any frame rate.
 */
#include "render/pipeline/light_auto_rote.h"

#include "base/type_builder.h"
#include "host/app/clock.h"

namespace ovix::render {

void LightAutoRote::onUpdate() {
    transform().setEulerAngles(transform().eulerAngles() + host::axis::up * (host::clock().deltaTime() * m_fRoteSpeed));
}

void LightAutoRote::describe(base::TypeBuilder<LightAutoRote>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, LightAutoRote, m_fRoteSpeed);
}

}  // namespace ovix::render

/*
 * Describes a behaviour with one registered field, m_pCollision, to the type builder.
 */
#include "render/scene/the_water_prober.h"

#include "base/type_builder.h"

namespace ovix::render {

void TheWaterProber::describe(base::TypeBuilder<TheWaterProber>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, TheWaterProber, m_pCollision);
}

}  // namespace ovix::render

/*
 * Sets the playing flag on this system alone or also on those found among its object's children,
 * writing each flag directly rather than calling `setPlaying` again on each.
 */
#include "host/gfx/particle_system.h"

#include "base/type_builder.h"
#include "host/scene/scene_object.h"

namespace host::gfx {

void ParticleSystem::setPlaying(bool playing, Reach reach) {
    _playing = playing;
    if (reach == Reach::Self) return;
    for (const Ref<ParticleSystem>& each : sceneObject().getComponentsInChildren<ParticleSystem>())
        each->_playing = playing;
}

void ParticleSystem::describe(base::TypeBuilder<ParticleSystem>& type) {
    type.extends<Component>();
    OVIX_FIELDS(type, ParticleSystem, playsOnEnable);
}

}  // namespace host::gfx

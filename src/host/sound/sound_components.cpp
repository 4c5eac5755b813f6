/*
 * Keeps one shared list of default listeners and describes the sound components to the type
 * system. setDefaultListener() edits the list behind defaults(), onDestroy() takes a listener out
 * of it, and SoundStartup starts the engine from its creation hook.
 */
#include "host/sound/sound_components.h"

#include "base/immortal.h"
#include "base/module.h"
#include "base/type_builder.h"
#include "host/sound/sound_engine.h"

namespace host::sound {
namespace {

std::vector<Ref<SoundListener>>& defaults() {
    static base::Immortal<std::vector<Ref<SoundListener>>> listeners;
    // Dropped at each access, so callers find no references to listeners that are gone.
    std::erase_if(*listeners, [](const Ref<SoundListener>& listener) { return !listener; });
    return *listeners;
}

}  // namespace

void SoundObject::describe(base::TypeBuilder<SoundObject>& type) {
    type.extends<Component>().field("isEnvironmentAware", &SoundObject::isEnvironmentAware);
}

Ref<SoundListener> SoundListener::addTo(SceneObject& object) {
    object.getOrAddComponent<SoundObject>();
    return object.addComponent<SoundListener>();
}

bool SoundListener::isDefaultListener() const {
    return std::ranges::count(defaults(), Ref<SoundListener>(const_cast<SoundListener*>(this))) > 0;
}

void SoundListener::setDefaultListener(bool isDefault) {
    const Ref<SoundListener> self(this);
    // Taken out first, so that setting it twice leaves one entry; the listener then moves to the
    // end.
    std::erase(defaults(), self);
    if (isDefault) defaults().push_back(self);
}

// Returns a copy, so the caller may change the defaults while walking it.
std::vector<Ref<SoundListener>> SoundListener::defaultListeners() { return defaults(); }

void SoundListener::describe(base::TypeBuilder<SoundListener>& type) { type.extends<Component>(); }

void SoundStartup::onCreate() { soundEngine().start(); }

void SoundStartup::describe(base::TypeBuilder<SoundStartup>& type) { type.extends<Component>(); }

void registerSoundTypes(base::Module& module) { module.add<SoundObject, SoundListener, SoundStartup>(); }

}  // namespace host::sound

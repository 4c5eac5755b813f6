#pragma once

#include "host/scene/component.h"
#include "host/scene/scene_object.h"

namespace host::sound {

/// Marks a scene object as one that the sound engine knows: emitters and listeners have one.
class SoundObject final : public Component {
public:
    /// Whether environments around the object colour its sounds.
    bool isEnvironmentAware = true;

    static void describe(base::TypeBuilder<SoundObject>& type);
};

/// Hears the sounds; `enabled` switches it. Default listeners hear every emitter that names no listener of its own.
class SoundListener final : public Component {
public:
    /// Also gives the object its SoundObject when it has none.
    static Ref<SoundListener> addTo(SceneObject& object);

    bool isDefaultListener() const;
    /// Adds it to the default listeners, or takes it out.
    void setDefaultListener(bool isDefault);
    /// The live ones, oldest first.
    static std::vector<Ref<SoundListener>> defaultListeners();

    static void describe(base::TypeBuilder<SoundListener>& type);

protected:
    void onDestroy() override { setDefaultListener(false); }
};

/// Starts the sound engine when it is created in a scene, as a copy of the template that carries it.
class SoundStartup final : public Component {
public:
    static void describe(base::TypeBuilder<SoundStartup>& type);

protected:
    void onCreate() override;
};

void registerSoundTypes(base::Module& module);

}  // namespace host::sound

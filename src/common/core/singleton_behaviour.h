#pragma once

#include <string>

#include "base/immortal.h"
#include "base/type_builder.h"
#include "common/core/behaviour_base.h"

namespace Engine {

/// Base of a behaviour T with one instance, on a scene object of its own that outlasts scene loads. Main thread.
template <class T>
class SingletonBehaviour : public BehaviourBase {
public:
    /// Made on first use, and again once it has been destroyed. T's own creation hooks may already ask for it.
    static host::Ref<T> me() {
        static base::Immortal<host::Ref<T>> _me;
        if (!*_me) {
            const auto object = host::SceneObject::create("Singleton_" + std::string(base::typeOf<T>().shortName()));
            object->keepAcrossScenes();
            object->template addComponent<T>([](T& created) { *_me = &created; });
        }
        return *_me;
    }
};

}  // namespace Engine

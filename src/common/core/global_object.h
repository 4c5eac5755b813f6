#pragma once

#include "host/scene/scene_object.h"

namespace ovix::common {

/// The scene object "_GlobalObject", home of the components that outlast scene loads. Main thread.
class GlobalObject {
public:
    /// Found or made on first use, and again once it has been destroyed.
    static host::Ref<host::SceneObject> GlobalObj();

    /// The global object's T, which is added when it has none.
    template <class T>
    static host::Ref<T> AddComponent() {
        return GlobalObj()->getOrAddComponent<T>();
    }

    /// At the end of the frame while the application is playing, else at once.
    static void destroy();
};

}  // namespace ovix::common

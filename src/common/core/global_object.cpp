#include "common/core/global_object.h"

#include "base/immortal.h"
#include "host/app/application.h"

namespace ovix::common {
namespace {

constexpr const char* objectName = "_GlobalObject";

host::Ref<host::SceneObject>& globalObject() {
    static base::Immortal<host::Ref<host::SceneObject>> object;
    return *object;
}

}  // namespace

host::Ref<host::SceneObject> GlobalObject::GlobalObj() {
    host::Ref<host::SceneObject>& object = globalObject();
    if (object) return object;

    object = host::SceneObject::find(objectName);
    if (!object) object = host::SceneObject::create(objectName);
    if (host::application().isPlaying) object->keepAcrossScenes();
    return object;
}

void GlobalObject::destroy() {
    const host::Ref<host::SceneObject> object = globalObject();
    if (host::application().isPlaying)
        host::destroy(object);
    else
        host::destroyImmediately(object);
}

}  // namespace ovix::common

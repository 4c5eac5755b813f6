/*
 * Numbers each engine object as it is constructed and lists it until its destructor runs, under
 * one mutex. Destruction on request goes through World when delayed and straight to destroyNow
 * when immediate.
 */
#include "host/scene/object.h"

#include <map>
#include <mutex>

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/scene/world.h"

namespace host {
namespace {

struct Census {
    std::mutex mutex;  // The last Ref to an asset may go on any thread.
    std::map<int, Object*> objects;
    int lastId = 0;
};

Census& census() {
    static base::Immortal<Census> instance;
    return *instance;
}

}  // namespace

Object::Object() : _identity(std::make_shared<Identity>()) {
    const std::lock_guard lock(census().mutex);
    _identity->instanceId = ++census().lastId;
    // Ids only grow, so the new entry belongs at the end and the hint spares the search.
    census().objects.emplace_hint(census().objects.end(), instanceId(), this);
}

Object::~Object() {
    // Refs share the identity record and can outlive the object, so they must read it as destroyed
    // even if destroyNow never ran.
    markDestroyed();
    const std::lock_guard lock(census().mutex);
    census().objects.erase(instanceId());
}

void Object::describe(base::TypeBuilder<Object>&) {}

void destroy(const Ref<Object>& object, float delay) {
    if (object) World::instance().destroyLater(object, clock().preciseTime() + delay);
}

void destroyImmediately(const Ref<Object>& object) {
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the caller's handle may go with the object.
    if (const Ref<Object> held = object) held->destroyNow();
}

std::vector<Ref<Object>> allObjects() {
    std::vector<Ref<Object>> all;
    const std::lock_guard lock(census().mutex);
    // An object whose last owner has gone stays listed until its destructor gets the lock; the
    // weak pointer tells it apart.
    for (const auto& [id, object] : census().objects)
        if (!object->isDestroyed() && !object->weak_from_this().expired()) all.emplace_back(object);
    return all;
}

}  // namespace host

/*
 * Ties a loaded asset's handle to a scene object through a component added to it. CreateInstance
 * copies the asset's object and passes the copy to Attach, which stores the handle and, for a
 * positive time to live, starts the DestroyAfter routine. Destroying the object lets go of the
 * handle.
 */
#include "resource/tools/asset_handle.h"

#include "base/type_builder.h"

namespace ovix::resource {

host::Ref<AssetHandle> AssetHandle::Attach(const host::Ref<host::SceneObject>& owner, AssetPtr asset, float ttl) {
    const host::Ref<AssetHandle> handle = owner->addComponent<AssetHandle>();
    handle->_asset = std::move(asset);
    if (ttl > 0) handle->startRoutine(Helpers::DestroyAfter(owner, ttl));
    return handle;
}

host::Ref<host::SceneObject> AssetHandle::CreateInstance(const AssetPtr& asset, float ttl) {
    const auto original = base::deref(asset, "asset").GetObject().as<host::SceneObject>();
    if (!original) return nullptr;
    const auto copy = host::instantiate(original);
    Attach(copy, asset, ttl);
    return copy;
}

void AssetHandle::describe(base::TypeBuilder<AssetHandle>& type) { type.extends<host::Behaviour>(); }

void ObjectHolding::describe(base::TypeBuilder<ObjectHolding>& type) {
    type.extends<host::Behaviour>();
    type.field("data", &ObjectHolding::data);
}

// The reference is taken by value because the coroutine outlives the call and needs its own copy
// after the wait.
host::Routine Helpers::DestroyAfter(host::Ref<host::SceneObject> object, float seconds) {
    co_yield host::waitSeconds(seconds);
    host::destroy(object);
}

}  // namespace ovix::resource

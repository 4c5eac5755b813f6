/*
 * Records how a package's loads end and tells those who wait. `end` stores the object or scene,
 * drops the bundle leases when there is none, calls `finish`, and only then runs the callbacks.
 * The leases otherwise stay with the handle until `release` or `unloadAsync` lets go of them.
 */
#include "host/package/package_operation.h"

#include "host/app/log.h"

namespace host::package {
namespace {

template <class Handle>
void addOrRun(base::Multicast<Handle&>& callbacks, Handle& handle, base::Delegate<void(Handle&)> callback) {
    if (!callback) return;
    if (handle.isDone())
        callback(handle);
    else
        callbacks.add(std::move(callback));
}

// Takes each callback out of the list before running it, so a callback may add or remove others
// without upsetting a loop over them.
template <class Handle>
void runCompleted(base::Multicast<Handle&>& callbacks, Handle& handle) {
    while (const auto callback = callbacks.takeFirst()) guarded([&] { callback(handle); });
}

}  // namespace

// The result is stored before `complete`, so whoever that wakes reads the final status and error.
void PackageOperation::finish(EOperationStatus status, std::string error) {
    if (isDone()) return;
    _status = status;
    _error = std::move(error);
    complete();
}

void AssetHandle::addCompleted(Callback callback) { addOrRun(_completed, *this, std::move(callback)); }

void AssetHandle::release() {
    if (std::exchange(_released, true)) return;
    _object = nullptr;
    _completed.clear();
    _bundles.clear();
}

void AssetHandle::end(Ref<Object> object, std::string error) {
    if (isDone()) return;
    // A callback may drop the last outside reference to this handle, while the loop below still
    // uses it.
    const auto keepAlive = std::static_pointer_cast<AssetHandle>(shared_from_this());
    // When the handle was released during the load, the object is dropped here, and the empty
    // `_object` then clears the leases too.
    if (!_released) _object = std::move(object);
    // A load that failed keeps no bundle open.
    if (!_object) _bundles.clear();
    finish(error.empty() ? EOperationStatus::Succeed : EOperationStatus::Failed, std::move(error));
    // They see a handle that is done.
    runCompleted(_completed, *this);
}

float SceneHandle::progress() const {
    if (isDone()) return 1;
    // Only a finished load reports 1: an engine load at 0.5 shows as 0.45.
    return _loading ? _loading->progress() * 0.9f : 0;
}

void SceneHandle::addCompleted(Callback callback) { addOrRun(_completed, *this, std::move(callback)); }

void SceneHandle::end(Scene scene, std::string error) {
    if (isDone()) return;
    const auto keepAlive = std::static_pointer_cast<SceneHandle>(shared_from_this());
    _scene = scene;
    _loading = nullptr;
    if (!_scene) _bundles.clear();
    finish(error.empty() ? EOperationStatus::Succeed : EOperationStatus::Failed, std::move(error));
    // They see a handle that is done.
    runCompleted(_completed, *this);
}

std::shared_ptr<PackageOperation> SceneHandle::unloadAsync() {
    auto unloading = std::make_shared<PackageOperation>();
    if (!_scene) {
        _bundles.clear();
        unloading->finish(EOperationStatus::Succeed);
        return unloading;
    }
    // Emptying `_scene` makes a second call take the branch above instead of unloading the same
    // scene twice.
    const auto engineUnload = unloadSceneAsync(std::exchange(_scene, {}));
    // The bundles stay open until the scene is gone.
    auto bundles = std::exchange(_bundles, {});
    engineUnload->onCompleted([unloading, bundles = std::move(bundles)]() mutable {
        bundles.clear();
        unloading->finish(EOperationStatus::Succeed);
    });
    return unloading;
}

}  // namespace host::package

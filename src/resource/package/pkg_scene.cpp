/*
 * Loads a scene through the main package and makes an unload that arrives mid-load wait until the
 * load has ended. startLoad asks the package for the scene, the package reports to
 * onPackageLoaded, and the completion routine then finishes the load. `_state` picks the path at
 * each step, since an unload may change it in between. The routines take shared pointers by value,
 * which keeps the scene or its handle alive while they are suspended.
 */
#include "resource/package/pkg_scene.h"

#include "common/config/game_cfg.h"
#include "common/core/job_dispatcher.h"
#include "common/core/routine_executor.h"
#include "host/app/log.h"
#include "host/package/package_manager.h"
#include "resource/package/local_file_checker.h"

namespace GameCommonNs {

std::shared_ptr<PkgScene> PkgScene::create(std::string_view assetPath) {
    return std::shared_ptr<PkgScene>(new PkgScene(assetPath));
}

void PkgScene::startLoad() {
    const auto package = host::package::PackageManager::getPackage(ovix::common::GameCfg::mainPak);
    if (!package) {
        // Nothing can load it: it ends as a load that failed.
        host::logError("There is no package " + ovix::common::GameCfg::mainPak + " for the scene " + _assetPath);
        _state = SceneState::prepareLoad;
        RoutineExecutor::DoStartRoutine(completion(self()));
        return;
    }
    _handle = package->loadSceneAsync(_assetPath, _mode, false, 100);
    LocalFileChecker::checkInLoadFiles(_assetPath);
    _handle->addCompleted({self(), &PkgScene::onPackageLoaded});
}

void PkgScene::onPackageLoaded(host::package::SceneHandle& handle) {
    if (!handle.isDone()) return;
    // An unload was asked for before the package was done. The scene can be unloaded only now, and
    // onSceneLoaded and completeLoad are skipped.
    if (_state == SceneState::Unloading) {
        RoutineExecutor::DoStartRoutine(unloadLateLoad(self()));
        return;
    }
    if (_state != SceneState::Loading) return;
    _state = SceneState::prepareLoad;
    _sceneObject = handle.sceneObject();
    onSceneLoaded();
    RoutineExecutor::DoStartRoutine(completion(self()));
}

host::Routine PkgScene::completion(std::shared_ptr<PkgScene> self) {
    // The state is read again because an unload may have come after the routine was started.
    if (self->_state == SceneState::Unloading) {
        co_yield unloadLateLoad(self);
    } else if (self->_state == SceneState::prepareLoad) {
        self->completeLoad();
    }
}

host::Routine PkgScene::unloadLateLoad(std::shared_ptr<PkgScene> self) {
    host::logWarning("未加载完成时已经请求卸载场景");
    co_yield self->unloadSceneAsync();
}

std::shared_ptr<host::Operation> PkgScene::LoadSceneAsync() {
    throw base::NotImplementedError("A package scene loads through its package");
}

host::Routine PkgScene::UnloadSceneAsync() { return waitForUnload(_handle); }

host::Routine PkgScene::waitForUnload(std::shared_ptr<host::package::SceneHandle> handle) {
    if (handle)
        co_yield handle->unloadAsync();
    else
        co_yield host::nextFrame;
}

// The flag lets an explicit call and the destructor's call release only once. The lambda takes the
// asset alone, not the scene, which may already be in its destructor.
void PkgScene::Dispose(bool) {
    if (std::exchange(_disposed, true)) return;
    ovix::JobDispatcher::DispatchMain([asset = std::move(_asset)]() mutable { asset = nullptr; });
}

}  // namespace GameCommonNs

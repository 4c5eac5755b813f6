/*
 * Moves a scene handle through its states, from `Ready` to `Loading` and `Loaded`, then through
 * `Unloading` back to `Ready`. A load first waits for the scene's file, then runs a routine that
 * loads the scene and checks the state afterwards to choose between completing and discarding. An
 * unload requested during that load therefore only changes the state, and the routine does the
 * rest. The routines that follow the state hold the handle by value, which keeps it alive until
 * they end.
 */
#include "resource/core/scene.h"

#include "host/app/log.h"
#include "resource/core/job_scheduler.h"

namespace ovix::resource {

UScene::UScene(AssetPtr asset) : _asset(std::move(asset)), _assetPath(_asset ? _asset->assetPath() : "") {}

ScenePtr UScene::load(host::LoadSceneMode mode) {
    const ScenePtr self = shared_from_this();
    if (_state == SceneState::Ready) {
        _mode = mode;
        _state = SceneState::Loading;
        startLoad();
    }
    return self;
}

void UScene::startLoad() {
    // A wish recorded before this load is dropped, so only `activeScene` calls made from here on
    // count when it ends.
    _needActiveScene = false;
    base::deref(_asset, "scene file").addCompleted(assetCallback());
}

void UScene::onAssetLoaded(const AssetPtr&) {
    // The state may have left `Loading` while the file was on its way, and then nothing is
    // started.
    if (_state == SceneState::Loading) JobScheduler::DispatchRoutine(loadRoutine(shared_from_this()));
}

host::Routine UScene::loadRoutine(ScenePtr self) {
    co_yield self->LoadSceneAsync();
    if (self->_state == SceneState::Unloading) {
        co_yield self->discardLoad();
    } else if (self->_state == SceneState::Loading) {
        // Comes before `completeLoad`, so a scene that was asked to be active is activated before
        // the callbacks run.
        self->onSceneLoaded();
        self->completeLoad();
    }
}

void UScene::completeLoad() {
    _state = SceneState::Loaded;
    _callbacks.run(shared_from_this());
}

host::Routine UScene::discardLoad() {
    host::logWarning("未加载完成时已经请求卸载场景");
    return unloadSceneAsync();
}

void UScene::UnloadScene() {
    if (_state == SceneState::Ready) return;
    if (_state == SceneState::Loaded) {
        _state = SceneState::Unloading;
        JobScheduler::DispatchRoutine(unloadSceneAsync());
    } else if (_asset && !_asset->isLoaded()) {
        // The scene itself has not begun to load, so the handle can return to `Ready` directly.
        // Taking the callback back keeps the file's arrival from reaching this handle.
        _state = SceneState::Ready;
        _asset->removeCompleted(assetCallback());
    } else {
        // A load under way finds this state in `loadRoutine` when it ends, and discards the scene
        // there.
        _state = SceneState::Unloading;
    }
}

std::shared_ptr<host::Operation> UScene::UnloadSceneTask() {
    const ScenePtr self = shared_from_this();
    const auto task = std::make_shared<host::Operation>();
    // Read before the call, which turns `Loaded` into `Unloading`.
    const bool wasLoaded = _state == SceneState::Loaded;
    UnloadScene();
    if (wasLoaded)
        JobScheduler::DispatchRoutine(completeOnceUnloaded(self, task));
    else
        task->complete();
    return task;
}

host::Routine UScene::completeOnceUnloaded(ScenePtr self, std::shared_ptr<host::Operation> task) {
    do co_yield host::endOfFrame;
    while (self->_state == SceneState::Unloading);
    task->complete();
}

host::Routine UScene::unloadRoutine(ScenePtr self) {
    self->_state = SceneState::Unloading;
    // A load that still waits for its file must not come back to life with the next one.
    if (self->_asset) self->_asset->removeCompleted(self->assetCallback());
    co_yield self->UnloadSceneAsync();
    // An unload that ran beside this one may have ended first, and a new load begun since.
    if (self->_state == SceneState::Unloading) self->_state = SceneState::Ready;
}

std::shared_ptr<host::Operation> UScene::LoadSceneAsync() { return host::loadSceneAsync(_assetPath, _mode); }

host::Routine UScene::UnloadSceneAsync() { return waitFor(host::unloadSceneAsync(host::Scene::find(_assetPath))); }

host::Routine UScene::waitFor(std::shared_ptr<host::Operation> operation) { co_yield operation; }

bool UScene::activeScene() {
    if (_state == SceneState::Loaded) return activeSceneImpl();
    if (_state != SceneState::Unloading) _needActiveScene = true;
    return false;
}

bool UScene::activeSceneImpl() {
    if (!_sceneObject) _sceneObject = host::Scene::find(_assetPath);
    return _sceneObject.makeActive();
}

void UScene::onSceneLoaded() {
    if (std::exchange(_needActiveScene, false)) activeSceneImpl();
}

void UScene::addCompleted(Callback callback) {
    if (_disposed) host::logError("event.completed: uasset already disposed (" + _assetPath + ")");
    _callbacks.runOrAdd(_state == SceneState::Loaded, std::move(callback), shared_from_this());
}

}  // namespace ovix::resource

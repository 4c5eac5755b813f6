#pragma once

#include "host/app/routine.h"
#include "host/scene/scene.h"
#include "resource/core/asset.h"

namespace ovix::resource {

class UScene;
using ScenePtr = std::shared_ptr<UScene>;

/// The handle of a scene, which can be loaded and unloaded any number of times. It stays alive while either is under
/// way; dropping it does not unload the scene. Lives in a shared_ptr. Main thread.
class UScene : public std::enable_shared_from_this<UScene> {
public:
    using Callback = base::Delegate<void(const ScenePtr&)>;

    enum class SceneState {
        Ready = 0,
        Loading = 1,
        prepareLoad = 2,  ///< The scene stands, and the callbacks are about to run.
        Loaded = 3,       ///< Also after a load that failed.
        Unloading = 4,
    };

    /// `asset` is the handle of the scene's file.
    explicit UScene(AssetPtr asset);
    UScene(const UScene&) = delete;
    UScene& operator=(const UScene&) = delete;
    virtual ~UScene() = default;

    /// Null for a kind that loads without one.
    const AssetPtr& asset() const { return _asset; }
    SceneState sceneState() const { return _state; }
    virtual float getProgress() const { return 0; }

    /// Both act only in `Ready`, and return this handle.
    ScenePtr Load() { return load(host::LoadSceneMode::Single); }
    ScenePtr LoadAdditive() { return load(host::LoadSceneMode::Additive); }

    /// A load that has reached the engine is unloaded as soon as it ends; one that still waits for its file is dropped.
    void UnloadScene();
    /// The same, as something to wait for. It is done at once unless the scene was `Loaded`.
    std::shared_ptr<host::Operation> UnloadSceneTask();
    /// An unload from any state, for the caller to run.
    host::Routine unloadSceneAsync() { return unloadRoutine(shared_from_this()); }

    /// Makes it the engine's active scene. During the load it answers false, and does so when the load ends.
    virtual bool activeScene();

    /// The `completed` event. Callbacks run once, in order, or at once in `Loaded`. What they throw is not caught.
    void addCompleted(Callback callback);
    void removeCompleted(const Callback& callback) { _callbacks.remove(callback); }

    void Dispose() { Dispose(true); }

protected:
    /// For a kind that loads without the handle of a file.
    explicit UScene(std::string_view assetPath) : _assetPath(assetPath) {}

    virtual void Dispose(bool) {}

    /// Called on the step from `Ready` to `Loading`. It must end in `completeLoad` or `discardLoad`.
    virtual void startLoad();
    /// Null from either of these two waits one frame.
    virtual std::shared_ptr<host::Operation> LoadSceneAsync();
    virtual host::Routine UnloadSceneAsync();

    virtual bool activeSceneImpl();
    virtual void onSceneLoaded();

    /// Goes to `Loaded` and runs the callbacks.
    void completeLoad();
    /// Unloads a scene whose unload was asked for while it loaded.
    host::Routine discardLoad();
    static host::Routine waitFor(std::shared_ptr<host::Operation> operation);

    AssetPtr _asset;
    host::LoadSceneMode _mode = host::LoadSceneMode::Single;
    SceneState _state = SceneState::Ready;
    host::Scene _sceneObject;
    bool _needActiveScene = false;
    const std::string _assetPath;
    bool _disposed = false;

private:
    ScenePtr load(host::LoadSceneMode mode);
    UAsset::Callback assetCallback() { return {shared_from_this(), &UScene::onAssetLoaded}; }
    void onAssetLoaded(const AssetPtr& asset);

    static host::Routine loadRoutine(ScenePtr self);
    static host::Routine unloadRoutine(ScenePtr self);
    static host::Routine completeOnceUnloaded(ScenePtr self, std::shared_ptr<host::Operation> task);

    CallbackQueue<const ScenePtr&> _callbacks;
};

/// Goes through the steps of a scene handle without any scene being loaded.
class UEditorScene final : public UScene {
public:
    explicit UEditorScene(AssetPtr asset) : UScene(std::move(asset)) {}

private:
    std::shared_ptr<host::Operation> LoadSceneAsync() override { return nullptr; }
    host::Routine UnloadSceneAsync() override { return nullptr; }
};

}  // namespace ovix::resource

#pragma once

#include "host/package/package_operation.h"
#include "resource/core/scene.h"

namespace GameCommonNs {

/// A scene handle of the package back end, which loads through the package and never through a file handle of its
/// own. An unload asked for during the load is carried out once the package's load ends. Main thread.
class PkgScene final : public ovix::resource::UScene {
public:
    static std::shared_ptr<PkgScene> create(std::string_view assetPath);
    ~PkgScene() override { Dispose(false); }

    using UScene::Dispose;
    float getProgress() const override { return _handle ? _handle->progress() : 0; }

private:
    explicit PkgScene(std::string_view assetPath) : UScene(assetPath) {}

    /// Neither unloads the scene nor releases the package's handle.
    void Dispose(bool bManaged) override;
    /// Keeps the wish to activate the scene.
    void startLoad() override;
    /// The package loads; this kind never takes the engine's road.
    std::shared_ptr<host::Operation> LoadSceneAsync() override;
    host::Routine UnloadSceneAsync() override;

    void onPackageLoaded(host::package::SceneHandle& handle);
    std::shared_ptr<PkgScene> self() { return std::static_pointer_cast<PkgScene>(shared_from_this()); }
    static host::Routine completion(std::shared_ptr<PkgScene> self);
    static host::Routine unloadLateLoad(std::shared_ptr<PkgScene> self);
    static host::Routine waitForUnload(std::shared_ptr<host::package::SceneHandle> handle);

    std::shared_ptr<host::package::SceneHandle> _handle;
};

}  // namespace GameCommonNs

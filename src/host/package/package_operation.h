#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/app/operation.h"
#include "host/scene/scene.h"

namespace host::package {

class AssetPackage;
struct BundleLease;

enum class EOperationStatus { None = 0, Processing = 1, Succeed = 2, Failed = 3 };

/// Work of a package that ends on a later frame. A routine can wait for it; `status` and `error` then say how it
/// ended. Main thread.
class PackageOperation : public Operation {
public:
    EOperationStatus status() const { return _status; }
    /// Empty unless it failed.
    const std::string& error() const { return _error; }

    /// For the package. The first call decides.
    void finish(EOperationStatus status, std::string error = {});

private:
    EOperationStatus _status = EOperationStatus::Processing;
    std::string _error;
};

class UpdatePackageVersionOperation final : public PackageOperation {
public:
    std::string packageVersion;  ///< The server's, once it succeeded.
};

/// The load of one asset. Whoever uses the object holds the handle, and lets go with `release`: the bundles stay open
/// until then. Main thread.
class AssetHandle final : public PackageOperation {
public:
    using Callback = base::Delegate<void(AssetHandle&)>;

    /// Runs once the load has ended, or at once when it has. What a waiting callback throws is logged.
    void addCompleted(Callback callback);
    void removeCompleted(const Callback& callback) { _completed.remove(callback); }

    /// None until it is done, after a failure and after `release`.
    Ref<Object> assetObject() const { return _released ? nullptr : _object; }
    /// Not yet released. A load that failed is still valid: `assetObject` tells.
    bool isValid() const { return !_released; }
    /// Lets go of the object and the bundles. A second call does nothing.
    void release();

    // For the package.
    void setBundles(std::vector<std::shared_ptr<BundleLease>> bundles) { _bundles = std::move(bundles); }
    void end(Ref<Object> object, std::string error);

private:
    Ref<Object> _object;
    bool _released = false;
    std::vector<std::shared_ptr<BundleLease>> _bundles;
    base::Multicast<AssetHandle&> _completed;
};

/// The load of one scene, which keeps its bundles open until it is unloaded. Main thread.
class SceneHandle final : public PackageOperation {
public:
    using Callback = base::Delegate<void(SceneHandle&)>;

    SceneHandle(LoadSceneMode mode, bool suspendLoad, int priority)
        : _mode(mode), _suspendLoad(suspendLoad), _priority(priority) {}

    LoadSceneMode mode() const { return _mode; }
    bool suspendLoad() const { return _suspendLoad; }
    int priority() const { return _priority; }
    float progress() const override;
    /// Invalid until it is done, and after a failure.
    Scene sceneObject() const { return _scene; }

    /// As for an asset handle.
    void addCompleted(Callback callback);
    void removeCompleted(const Callback& callback) { _completed.remove(callback); }

    /// Unloads the scene and lets go of its bundles. Done at once when there was no scene.
    std::shared_ptr<PackageOperation> unloadAsync();

    // For the package.
    void setBundles(std::vector<std::shared_ptr<BundleLease>> bundles) { _bundles = std::move(bundles); }
    void setLoading(std::shared_ptr<Operation> loading) { _loading = std::move(loading); }
    void end(Scene scene, std::string error);

private:
    LoadSceneMode _mode;
    bool _suspendLoad;
    int _priority;
    Scene _scene;
    std::shared_ptr<Operation> _loading;
    std::vector<std::shared_ptr<BundleLease>> _bundles;
    base::Multicast<SceneHandle&> _completed;
};

}  // namespace host::package

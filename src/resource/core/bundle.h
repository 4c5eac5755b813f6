#pragma once

#include "base/stream.h"
#include "resource/core/asset.h"
#include "resource/manifest/manifest.h"

namespace ovix::resource {

class UBundle;
using BundlePtr = std::shared_ptr<UBundle>;

class IRefCounted {
public:
    virtual ~IRefCounted() = default;

    virtual void AddRef() = 0;
    virtual void RemoveRef() = 0;
};

enum class EBundleLoadingState { ELS_None = 0, ELS_Loading = 1, ELS_Loaded = 2 };

/// The handle of one bundle. The shared_ptr keeps its memory, and the explicit count its content: a new bundle has the
/// count 0, and the step from 1 to 0 releases it. Main thread.
///
/// It is *loaded* when its own content is in, and *complete* when that of its direct dependencies is in as well.
class UBundle : public IRefCounted, public std::enable_shared_from_this<UBundle> {
public:
    using Callback = base::Delegate<void(const BundlePtr&)>;

    const BundleInfoPtr& bundleInfo() const { return _info; }
    const std::string& name() const { return _info->name; }
    Manifest::BundleType type() const { return _info->type; }
    int size() const { return _info->size; }
    int priority() const { return _info->priority; }
    const std::string& checksum() const { return _info->checksum; }

    void AddRef() override { ++_refCount; }
    void RemoveRef() override;
    /// Releases the content whatever the count. A second call does nothing.
    void Release();
    bool isReleased() const { return _disposed; }

    /// Takes a reference on the bundle. False for this bundle itself, for one that is listed already, and once this one
    /// is released.
    bool AddDependency(const BundlePtr& bundle);

    /// The `completed` event, as that of UAsset. Releasing the bundle drops the callbacks that still wait.
    void addCompleted(Callback callback);
    void removeCompleted(const Callback& callback) { _callbacks.remove(callback); }

    virtual bool IsLoaded() const { return _loaded; }
    /// Loads the dependencies, depth first, and then this bundle, all before it returns.
    virtual void LoadSync();
    /// Gives the bundle its content; null when the provider could get none.
    virtual void Load(std::shared_ptr<base::Stream> stream) = 0;
    /// The handle of a path inside this bundle; a `concrete` one loads the object. Null once the bundle is released.
    virtual AssetPtr CreateAsset(std::string_view assetPath, const base::Type* type, bool concrete,
                                 EAssetHints hints) = 0;

protected:
    /// Throws NullReferenceError without a record.
    explicit UBundle(BundleInfoPtr info);

    /// Runs once. A kind calls this first, and then unloads its content.
    virtual void OnRelease();
    virtual void _loadSelf() {}

    /// For a kind whose own content is in: the bundle completes now, or with the last of its dependencies.
    void markLoaded();

    int _refCount = 0;
    bool _disposed = false;
    const BundleInfoPtr _info;
    std::vector<BundlePtr> _denpendencies;
    bool _loaded = false;
    EBundleLoadingState _loadState = EBundleLoadingState::ELS_None;

private:
    bool isComplete() const;
    Callback dependencyCallback() { return {weak_from_this(), &UBundle::onDependencyLoaded}; }
    void onDependencyLoaded(const BundlePtr& dependency);
    void OnLoaded();

    CallbackQueue<const BundlePtr&> _callbacks;
};

}  // namespace ovix::resource

#pragma once

#include <functional>
#include <span>

#include "resource/core/bundle.h"
#include "resource/core/file_system.h"
#include "resource/core/scene.h"
#include "resource/core/task.h"

namespace ovix::resource {

/// The settings with which a provider is opened.
struct ResourceManagerArgs {
    bool devMode = false;
    int bytesPerSecond = 786432;      ///< Of urgent downloads.
    int bytesPerSecondIdle = 262144;  ///< Of background downloads.
    int bufferSize = 0;               ///< Of each download worker; 0 leaves it to them.
    std::string localPathRoot;        ///< The folder of what was downloaded.

    // The manifest's entry, when it is known in advance.
    std::string manifestChecksum;
    int manifestSize = 0;
    int manifestRSize = 0;
    int manifestChunkSize = 0;

    /// Normalises an asset path before any lookup.
    std::function<std::string(std::string_view)> assetPathTransformer;
    std::vector<std::string> urls;        ///< Of the content server, with the platform folder.
    base::Delegate<void()> oncomplete;    ///< The provider has its manifest.
    base::Delegate<void()> oninitialize;  ///< The provider exists and is about to be opened.

    // The bounds of a simulated load delay, in seconds.
    float asyncSimMin = 0;
    float asyncSimMax = 0;

    std::string listDataPath;
    std::string password;          ///< Of the manifest and the bundles. Never to be logged.
    bool useBaseManifest = false;  ///< Offline: take the manifest from the application package, and download nothing.
};

/// A back end behind ResourceManager. Lives in a shared_ptr. Main thread.
class IAssetProvider {
public:
    using Callback = base::Delegate<void()>;
    using TaskVisitor = std::function<void(ITask&)>;

    virtual ~IAssetProvider() = default;

    /// The `completed` event: the provider is ready. A callback that comes later runs at once.
    virtual void addCompleted(Callback callback) = 0;
    virtual void removeCompleted(const Callback& callback) = 0;

    /// Of the content in use.
    virtual std::string tag() const = 0;
    virtual int build() const = 0;

    /// The bundles that are not valid locally, by a mask of load classes or by their comment.
    virtual BundleInfoList GetInvalidatedBundles(Manifest::BundleLoad load) = 0;
    virtual BundleInfoList GetInvalidatedBundles(std::string_view commitName) = 0;
    /// Queues urgent downloads. `onComplete` means that all have ended, not that all succeeded.
    virtual JobList EnsureBundles(const BundleInfoList& bundleInfos, Callback onComplete) = 0;
    /// Queues a background download.
    virtual JobPtr EnsureBundle(const BundleInfoPtr& bundleInfo) = 0;
    /// The distinct bundles that hold these assets.
    virtual BundleInfoList GetTargetAssetsBundles(std::span<const std::string> assetPaths) = 0;
    /// The name of the bundle that holds the asset; empty when none does.
    virtual std::string Find(std::string_view assetPath) = 0;
    /// The queued and running downloads, in queue order.
    virtual void ForEachTask(const TaskVisitor& callback) = 0;
    virtual JobList getDownloadingJobs() = 0;

    virtual ScenePtr LoadScene(std::string_view assetPath) = 0;
    virtual ScenePtr LoadSceneAdditive(std::string_view assetPath) = 0;
    virtual FileSystemPtr GetFileSystem(std::string_view bundleName) = 0;
    /// A caller that keeps the bundle takes a reference on it.
    virtual BundlePtr GetBundle(std::string_view bundleName) = 0;
    /// `type` may be null, and so may the result.
    virtual AssetPtr GetAsset(std::string_view assetPath, const base::Type* type, EAssetHints hints) = 0;

    /// It can be loaded without a download.
    virtual bool IsAssetAvailable(std::string_view assetPath) = 0;
    virtual bool IsAssetExists(std::string_view assetPath) = 0;
    virtual bool IsBundleAvailable(std::string_view bundleName) = 0;
    /// Appends every live handle.
    virtual void CollectAssets(std::vector<AssetPtr>& assets) = 0;

    virtual void Open(const ResourceManagerArgs& args) = 0;
    virtual void Close() = 0;
    /// Appends the paths of the live handles and the names of the live bundles.
    virtual void Dump(std::vector<std::string>& assetPaths, std::vector<std::string>& bundleNames) = 0;
};

/// Hears what the bundle back end does. Main thread.
class IAssetProviderListener {
public:
    virtual ~IAssetProviderListener() = default;

    virtual void OnSetManifest() = 0;
    virtual void OnStartupTask(const BundleInfoList& bundles) = 0;
    virtual void OnTaskStart(ITask& task) = 0;
    virtual void OnTaskComplete(ITask& task) = 0;
    virtual void OnTaskError(ITask& task, std::string_view error) = 0;
    virtual void setProgressInfo(std::string_view name, int totalCount) = 0;
    virtual void addProgressInfo(std::string_view name, float totalPercent) = 0;
    virtual void addProgress(std::string_view name, int nProgress) = 0;
    virtual void setProgress(std::string_view name, int nProgress) = 0;
};

class EmptyAssetProviderListener : public IAssetProviderListener {
public:
    void OnSetManifest() override {}
    void OnStartupTask(const BundleInfoList&) override {}
    void OnTaskStart(ITask&) override {}
    void OnTaskComplete(ITask&) override {}
    void OnTaskError(ITask&, std::string_view) override {}
    void setProgressInfo(std::string_view, int) override {}
    void addProgressInfo(std::string_view, float) override {}
    void addProgress(std::string_view, int) override {}
    void setProgress(std::string_view, int) override {}
};

/// Records which assets are used. Main thread.
class IAssetsAnalyzer {
public:
    virtual ~IAssetsAnalyzer() = default;

    /// A handle was made, handed out again, or released.
    virtual void OnAssetOpen(std::string_view assetPath) = 0;
    virtual void OnAssetAccess(std::string_view assetPath) = 0;
    virtual void OnAssetClose(std::string_view assetPath) = 0;
    virtual void Begin() = 0;
    virtual void End() = 0;
    virtual void update() = 0;
};

}  // namespace ovix::resource

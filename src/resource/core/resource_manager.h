#pragma once

#include "resource/core/asset_batch.h"
#include "resource/core/asset_provider.h"

namespace ovix::resource {

class TemplateLoader;

enum class EValidationResult { Latest = 0, Update = 1, Failed = 2 };

/// The door to every asset, scene, bundle and file set. It loads nothing itself: requests go to the current provider,
/// whose interface describes them, and throw InvalidOperationError while there is none. Main thread.
class ResourceManager {
public:
    using AssetCallback = UAsset::Callback;

    /// Starts the bundle back end, in the place of a provider that is installed.
    static void Initialize(const ResourceManagerArgs& args);
    /// The same, with the provider of that back end given: the settings go to the facade, the old provider is closed,
    /// and the new one is installed and opened.
    static void Initialize(const ResourceManagerArgs& args, std::shared_ptr<IAssetProvider> provider);
    /// Stops the downloads, the scheduler and the provider, and ends the analyzer. The host's shutdown calls it too.
    static void Close();
    /// Call it once a frame: it brings finished downloads and the releases of dropped handles to the main thread.
    static void update();

    static bool isInited();
    static std::shared_ptr<IAssetProvider> GetAssetProvider();
    /// Does not close the provider that it replaces.
    static void setProvider(std::shared_ptr<IAssetProvider> provider);

    /// Empty and -1 without a provider.
    static std::string tag();
    static int build();
    /// The base addresses of the content server.
    static const std::vector<std::string>& urls();
    static void setUrls(std::vector<std::string> urls);

    /// Never null.
    static std::shared_ptr<ILogger> logger();
    static void SetLogger(std::shared_ptr<ILogger> logger);
    /// Null until one is set, or `Initialize` has run.
    static std::shared_ptr<IAssetProviderListener> GetListener();
    static void SetListener(std::shared_ptr<IAssetProviderListener> listener);

    static std::shared_ptr<IAssetsAnalyzer> GetAnalyzer();
    static void setAnalyzer(std::shared_ptr<IAssetsAnalyzer> analyzer);
    /// Installs the default analyzer unless there is one or the path is empty, and begins whichever is installed.
    static void createDefAnalyzer(std::string_view outListDataPath, bool bStart);
    /// "stats" gives "Assets/stats.bytes".
    static std::string NormalizedListPath(std::string_view fileName);
    /// These three tell the analyzer, when there is one.
    static void onAssetOpen(std::string_view assetPath);
    static void onAssetAccess(std::string_view assetPath);
    static void onAssetClose(std::string_view assetPath);

    /// Never null. The callback runs before the call returns when the handle is already loaded.
    static AssetPtr LoadAsset(std::string_view assetPath, const base::Type* type = nullptr,
                              AssetCallback callback = {}) {
        return load(assetPath, type, EAssetHints::None, std::move(callback));
    }
    static AssetPtr LoadAsset(std::string_view assetPath, AssetCallback callback) {
        return LoadAsset(assetPath, nullptr, std::move(callback));
    }
    template <class T>
    static AssetPtr LoadAsset(std::string_view assetPath, AssetCallback callback = {}) {
        return LoadAsset(assetPath, &base::typeOf<T>(), std::move(callback));
    }

    /// As `LoadAsset`, and the handle is loaded on return unless it has to wait for a download.
    static AssetPtr TryLoadAssetSync(std::string_view assetPath, const base::Type* type = nullptr,
                                     AssetCallback callback = {}) {
        return load(assetPath, type, EAssetHints::Synchronized, std::move(callback));
    }
    static AssetPtr TryLoadAssetSync(std::string_view assetPath, AssetCallback callback) {
        return TryLoadAssetSync(assetPath, nullptr, std::move(callback));
    }
    template <class T>
    static AssetPtr TryLoadAssetSync(std::string_view assetPath, AssetCallback callback = {}) {
        return TryLoadAssetSync(assetPath, &base::typeOf<T>(), std::move(callback));
    }

    static std::shared_ptr<UAssets> LoadAssets(std::span<const std::string> assetPaths);
    static ScenePtr LoadScene(std::string_view assetPath);
    static ScenePtr LoadSceneAdditive(std::string_view assetPath);
    static BundlePtr LoadBundle(std::string_view bundleName);
    /// A new scene object that loads the template and instantiates it under itself.
    static host::Ref<TemplateLoader> Instantiate(std::string_view assetPath);

    /// The file set of the bundle that holds the asset; null when none does.
    static FileSystemPtr FindFileSystem(std::string_view assetPath);
    static FileSystemPtr GetFileSystem(std::string_view bundleName, IFileSystem::Callback callback = {});

    static JobList EnsureBundles(const BundleInfoList& bundleInfos, IAssetProvider::Callback onComplete);
    static JobList EnsureBundles(Manifest::BundleLoad load, IAssetProvider::Callback onComplete);
    static JobPtr EnsureBundle(const BundleInfoPtr& bundleInfo);
    static BundleInfoList GetInvalidatedBundles(Manifest::BundleLoad load = Manifest::BundleLoad::Any);
    static BundleInfoList GetInvalidatedBundles(std::string_view commentName);
    static BundleInfoList GetTargetAssetsBundles(std::span<const std::string> assetPaths);
    static void ForEachTask(const IAssetProvider::TaskVisitor& callback);
    static JobList getDownloadingJobs();

    static bool IsBundleAvailable(std::string_view bundleName);
    static bool IsAssetAvailable(std::string_view assetPath);
    static bool IsAssetExists(std::string_view assetPath);
    static void CollectAssets(std::vector<AssetPtr>& assets);
    static void Dump(std::vector<std::string>& assetPaths, std::vector<std::string>& bundleNames);
    /// Throws NotImplementedError.
    static std::string SearchAsset(std::string_view assetName);

    /// Asks the server whether the installed manifest is its latest. Any back end but the bundle one answers `Latest`
    /// at once.
    static void ValidateManifest(std::vector<std::string> urls, base::Delegate<void(EValidationResult)> callback,
                                 int retry = 0);
    /// The asset paths that embedded bundles hold. Empty on any back end but the bundle one.
    static std::vector<std::string> getStreamingFileList();

    /// The registry of the workers that `Close` aborts. A worker removes itself before it dies.
    static void AddWorker(IDownloadWorker& worker);
    static void RemoveWorker(IDownloadWorker& worker);

private:
    static AssetPtr load(std::string_view assetPath, const base::Type* type, EAssetHints hints, AssetCallback callback);
};

}  // namespace ovix::resource

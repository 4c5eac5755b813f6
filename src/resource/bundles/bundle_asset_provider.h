#pragma once

#include <list>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include "base/files.h"
#include "base/text.h"
#include "resource/bundles/streaming_assets.h"
#include "resource/core/asset_provider.h"
#include "resource/core/handle_cache.h"
#include "resource/core/resource_manager.h"
#include "resource/download/download_worker.h"

// The resource system's own back end: a manifest of encrypted bundles from a content server, kept verified in a local
// folder, with the bundles that ship in the application package used in place.
namespace ovix::resource::Talvor {

/// Counts what is still to come, and calls back once when the count returns to 0. It starts at 1, which `Start`
/// takes away.
class CountdownObject {
public:
    explicit CountdownObject(std::function<void()> callback) : _callback(std::move(callback)) {}

    /// Both throw InvalidOperationError at 0.
    void Add();
    void Remove();
    void Start() { Remove(); }

private:
    int _countdown = 1;
    std::function<void()> _callback;
};

/// Serves assets from the bundles of a manifest: it downloads what is missing, one job at a time on two workers, reads
/// embedded bundles in place, opens engine bundles and loads assets through two serial queues, and copies embedded
/// bundles into its folder at each manifest install. Lives in a shared_ptr. Main thread.
class BundleAssetProvider final : public IAssetProvider, public std::enable_shared_from_this<BundleAssetProvider> {
public:
    using OnBundleInfoFilterDelegate = std::function<bool(const Manifest::BundleInfo&)>;
    using ValidationCallback = std::function<void(EValidationResult)>;

    BundleAssetProvider() = default;
    ~BundleAssetProvider() override;

    // IAssetProvider
    void addCompleted(Callback callback) override;
    void removeCompleted(const Callback& callback) override;
    std::string tag() const override;
    int build() const override;
    BundleInfoList GetInvalidatedBundles(Manifest::BundleLoad load) override;
    BundleInfoList GetInvalidatedBundles(std::string_view commentName) override;
    JobList EnsureBundles(const BundleInfoList& bundleInfos, Callback onComplete) override;
    JobPtr EnsureBundle(const BundleInfoPtr& bundleInfo) override;
    BundleInfoList GetTargetAssetsBundles(std::span<const std::string> assetPaths) override;
    std::string Find(std::string_view assetPath) override;
    void ForEachTask(const TaskVisitor& callback) override;
    JobList getDownloadingJobs() override;
    ScenePtr LoadScene(std::string_view assetPath) override;
    ScenePtr LoadSceneAdditive(std::string_view assetPath) override;
    FileSystemPtr GetFileSystem(std::string_view bundleName) override;
    BundlePtr GetBundle(std::string_view bundleName) override;
    AssetPtr GetAsset(std::string_view assetPath, const base::Type* type, EAssetHints hints) override;
    bool IsAssetAvailable(std::string_view assetPath) override;
    bool IsAssetExists(std::string_view assetPath) override;
    bool IsBundleAvailable(std::string_view bundleName) override;
    void CollectAssets(std::vector<AssetPtr>& assets) override;
    void Open(const ResourceManagerArgs& args) override;
    void Close() override;
    void Dump(std::vector<std::string>& assetPaths, std::vector<std::string>& bundleNames) override;

    /// Compares the server's checksum file with the installed manifest's entry, and calls back once. A `retry` of 0
    /// or less never gives up.
    void ValidateManifest(std::vector<std::string> urls, int retry, ValidationCallback callback);

    // Lookups.
    std::string TransformAssetPath(std::string_view path) const;
    BundleInfoPtr GetBundleInfo(std::string_view name) const;
    /// Of a path that has been transformed; empty when no bundle holds it.
    std::string TryGetBundleNameByAssetPath(std::string_view transformedPath) const;
    BundleInfoPtr GetAssetsBundleInfos(std::string_view assetPath) const;
    BundlePtr GetBundle(const BundleInfoPtr& info, EAssetHints hints, bool addDep);
    AssetPtr GetAsset(std::string_view assetPath, bool concrete, const base::Type* type, EAssetHints hints);
    /// Forgets a bundle that was released.
    void Unload(const UBundle& bundle);

    // The download queue.
    bool IsBundleAvailable(const Manifest::BundleInfo& bundleInfo) const;
    bool IsFileAvailable(const FileEntry& fileEntry) const;
    /// Makes one bundle available for its handle: from a queued job, the package, or an urgent download.
    void DownloadBundleFile(const BundleInfoPtr& bundleInfo, EAssetHints hints, JobInfo::Callback callback);
    /// Loads a valid local file into the handle.
    bool LoadBundleFile(UBundle& bundle);
    /// For a bundle whose valid local file turned out damaged: forgets the file and downloads it again, urgently.
    /// False when the bundle did not come from a local file, or is being downloaded.
    bool FetchAgain(UBundle& bundle);
    BundlePtr TryGetBundle(std::string_view name) const;

    // The loader queues: one routine at a time each.
    void LoadBundle_(host::Routine routine);
    void LoadAsset_(host::Routine routine);

    const std::vector<std::string>& getStreamingFiles() const { return _streamingFiles; }
    const base::Path& getLocalPathRoot() const { return _localPathRoot; }
    const std::shared_ptr<StreamingAssetsLoader>& streamingAssets() const { return _streamingAssets; }
    const std::optional<Manifest>& manifest() const { return _manifestObject; }
    bool isClosed() const { return _closed; }

    /// Installs a manifest, or none, and completes the open once the embedded bundles are copied.
    void SetManifest(std::optional<Manifest> manifest, std::optional<ManifestEntry> entry);

private:
    friend class StreamingFileCopyHelper;

    JobPtr DownloadBundleFile_(const BundleInfoPtr& bundleInfo, JobInfo::Callback callback, bool emergency);
    JobPtr FindDownloadJob_(std::string_view name) const;
    JobPtr AddDownloadTask(const JobPtr& job);
    void Schedule();
    void onDownloadJobDone(const JobPtr& job);
    BundleInfoList GetInvalidatedBundlesFilter(const OnBundleInfoFilterDelegate& filter);
    void AddDependencies_(const BundlePtr& bundle, EAssetHints hints, const std::vector<std::string>& names);
    bool holds(const UBundle& bundle, const UBundle& dependency) const;
    void loadWithStream(UBundle& bundle, std::shared_ptr<base::Stream> stream);
    void openNetwork(ResourceManagerArgs args);
    void completeOpen();
    DownloadWorker::Callback workerCallback();

    /// Each steps the heads of its queue by hand, passing on what they yield, until the queue is empty.
    static host::Routine BundleLoader_(std::weak_ptr<BundleAssetProvider> self) {
        return loader(std::move(self), false);
    }
    static host::Routine AssetLoader_(std::weak_ptr<BundleAssetProvider> self) { return loader(std::move(self), true); }
    static host::Routine loader(std::weak_ptr<BundleAssetProvider> self, bool assets);
    /// Tells the facade's listener, when there is one; what it throws is logged with `warning` and goes no further.
    static void tellListener(std::string_view warning, const std::function<void(IAssetProviderListener&)>& notice);

    /// Transformed asset path to its bundle: an open-addressing table of views, so that a manifest of many thousand
    /// paths installs in linear time with a handful of allocations. Untransformed paths are viewed in the manifest's
    /// records, which the provider keeps and nobody edits; transformed ones in `paths`.
    struct AssetPath2Bundle {
        using Entry = std::pair<std::string_view, const Manifest::BundleInfo*>;

        std::string paths;
        std::vector<Entry> entries;
        /// An index into `entries`, `empty` for none, with the low bits of its path's hash, so that a probe seldom
        /// has to compare texts.
        struct Slot {
            std::uint32_t entry;
            std::uint32_t hash;
        };
        std::vector<Slot> slots;
        static constexpr std::uint32_t empty = UINT32_MAX;

        void clear();
        /// A path that is there already goes to the later bundle.
        void build(std::vector<Entry> candidates);
        const Manifest::BundleInfo* find(std::string_view path) const;
    } _assetPath2Bundle;
    std::unordered_map<std::string, BundleInfoPtr, base::TextHash, std::equal_to<>> _bundlesMap;
    HandleCache<UAsset> _assets;
    HandleCache<IFileSystem> _fileSystems;
    base::OrderedMap<std::string, BundlePtr> _bundles;
    std::function<std::string(std::string_view)> _assetPathTransformer;
    std::optional<ManifestEntry> _manifestFileEntry;
    std::optional<Manifest> _manifestObject;
    int _activeJobs = 0;
    int _bytesPerSecond = 0;
    int _bytesPerSecondIdle = 0;
    std::unique_ptr<DownloadWorker> _worker;
    std::unique_ptr<DownloadWorker> _idleWorker;
    std::list<JobPtr> _jobs;
    std::list<host::Routine> _bundleLoaders;
    std::list<host::Routine> _assetLoaders;
    base::Path _localPathRoot;
    std::shared_ptr<StreamingAssetsLoader> _streamingAssets;
    bool _closed = false;
    std::string _password;
    std::list<Callback> _callbacks;
    bool _useBaseManifest = false;
    bool _opened = false;  ///< The open has completed: later `completed` callbacks run at once.
    std::vector<std::string> _streamingFiles;
    /// What each bundle holds, as this provider attached it: a dependency is never given a bundle that holds it.
    std::map<std::string, std::vector<std::string>, std::less<>> _attached;
    /// The bundles whose own dependencies have been attached.
    std::set<std::string, std::less<>> _withDependencies;
};

}  // namespace ovix::resource::Talvor

// What the bundle back end asks of the content server.
namespace ovix::resource::Helpers {

/// Each base address followed by the platform folder.
std::vector<std::string> URLs(const std::vector<std::string>& baseAddresses);
/// "android" and the like, for the running platform.
std::string GetPlatformName();
/// Reads a small text from the first address that answers; then the last one again and again, every 1.5 seconds,
/// until the callback, which gets the text or nothing, answers true.
void ReadRemoteFile(std::vector<std::string> urls, std::string fileName,
                    std::function<bool(std::optional<std::string>)> callback);
/// The manifest of the network mode: from the local copy when it matches the entry, else downloaded. Without a whole
/// entry in the settings, the entry comes from the server's checksum file.
void GetManifest(base::Path localPathRoot, DownloadWorker& worker, std::string checksum, int size, int rsize,
                 std::string password, int chunkSize, ManifestCallback callback);
void GetManifestDirect(const base::Path& localPathRoot, DownloadWorker& worker, const ManifestEntry& entry,
                       const std::string& password, ManifestCallback callback);
/// Through the facade; the result as a number.
void ValidateManifest(std::vector<std::string> urls, std::function<void(int)> callback, int retry);
/// Downloads every missing bundle, one after another, with long pauses. Nothing starts it.
host::Routine IdleDownload();

}  // namespace ovix::resource::Helpers

#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "base/files.h"
#include "base/ordered_map.h"
#include "base/type_fwd.h"
#include "host/package/package_manifest.h"
#include "host/package/package_operation.h"
#include "host/package/package_services.h"
#include "host/package/resource_downloader.h"

namespace host {
class Bundle;
class AssetSource;
}  // namespace host

namespace host::package {

/// Editor runs: the assets are the loose files of a folder, as `PackageManager::editorSimulateBuild` names it.
struct EditorSimulateModeParameters {
    std::string simulateManifestFilePath;
};

/// Only what the application package ships, and no server.
struct OfflinePlayModeParameters {
    std::shared_ptr<IDecryptionServices> decryptionServices;
};

/// The cache, then the application package, then the content server.
struct HostPlayModeParameters {
    std::shared_ptr<IBuildinQueryServices> buildinQueryServices;
    std::shared_ptr<IDecryptionServices> decryptionServices;  ///< May be null when no bundle is encrypted.
    std::shared_ptr<IRemoteServices> remoteServices;
    std::shared_ptr<IDeliveryQueryServices> deliveryQueryServices;  ///< May be null.
};

using InitializeParameters =
    std::variant<EditorSimulateModeParameters, OfflinePlayModeParameters, HostPlayModeParameters>;

/// An open bundle. Handles share its lease; the package unloads one that no handle shares when asked to unload what is
/// unused.
struct BundleLease {
    std::shared_ptr<Bundle> bundle;
};

/// A package of bundles with its manifest, its versions, its cache and its downloads. Its files are the plain files of
/// `package_manifest.h`: under "PackagedFiles/<name>/" of the application package's streaming folder, of the
/// persistent folder (with "Manifests/" and "Bundles/"), and under the address of the content server. Nothing that a
/// manifest or a server names can place a file outside those folders. Made by `PackageManager`. Main thread.
class AssetPackage : public std::enable_shared_from_this<AssetPackage> {
public:
    explicit AssetPackage(std::string packageName);
    ~AssetPackage();

    const std::string& packageName() const { return _packageName; }

    /// Reads the local manifest: the cached one that the version file names, else the one shipped. Ends on a later
    /// frame. A host start without either succeeds with an empty package, which an update then fills.
    std::shared_ptr<PackageOperation> initializeAsync(InitializeParameters parameters);

    /// The version of the manifest in use; empty before there is one.
    std::string getPackageVersion() const;
    /// The package has an asset at this path; case and the kind of slash do not matter.
    bool checkLocationValid(std::string_view location) const;
    /// Its bundles, or one that they need, are neither cached nor shipped.
    bool isNeedDownloadFromRemote(std::string_view location) const;

    /// Loads at once from what is local; an asset whose bundle must be downloaded first fails.
    std::shared_ptr<AssetHandle> loadAssetSync(std::string_view location, const base::Type* type = nullptr);
    /// Downloads the bundles that are missing, then loads. Done on a later frame.
    std::shared_ptr<AssetHandle> loadAssetAsync(std::string_view location, const base::Type* type = nullptr);
    std::shared_ptr<SceneHandle> loadSceneAsync(std::string_view location, LoadSceneMode mode = LoadSceneMode::Single,
                                                bool suspendLoad = false, int priority = 100);
    /// Unloads the bundles that no handle holds, with the objects loaded from them.
    void unloadUnusedAssets();

    /// Asks the server for its version. With `appendTimeTicks`, or while `PackageManager` busts caches, the address
    /// gets a query that no cache has seen. `timeout` is in seconds. Offline and editor runs answer their own version.
    std::shared_ptr<UpdatePackageVersionOperation> updatePackageVersionAsync(bool appendTimeTicks = true,
                                                                             float timeout = 60);
    /// Puts the manifest of that version in use, from the cache or the server, and with `autoSaveVersion` makes it
    /// the one that the next start reads.
    std::shared_ptr<PackageOperation> updatePackageManifestAsync(std::string packageVersion,
                                                                 bool autoSaveVersion = true, float timeout = 60);

    /// For the bundles that hold these assets, and those that they need; `timeout` is in seconds.
    std::shared_ptr<ResourceDownloader> createResourceDownloader(std::span<const std::string> locations,
                                                                 int downloadingMaxNumber, int failedTryAgain,
                                                                 float timeout = 60);
    /// For every bundle of the manifest that is not local.
    std::shared_ptr<ResourceDownloader> createResourceDownloader(int downloadingMaxNumber, int failedTryAgain,
                                                                 float timeout = 60);

    // The folders of the package.
    base::Path cacheFolder() const;
    base::Path manifestFolder() const { return cacheFolder() / "Manifests"; }
    base::Path bundleFolder() const { return cacheFolder() / "Bundles"; }
    base::Path packagedFolder() const;

private:
    enum class Mode { None, Editor, Offline, Host };

    void initializeEditor(const EditorSimulateModeParameters& parameters);
    void initializeOffline(const OfflinePlayModeParameters& parameters);
    void initializeHost(const HostPlayModeParameters& parameters);
    std::optional<PackageManifest> readLocalManifest(const base::Path& folder, std::string_view version) const;
    void activate(PackageManifest manifest);

    /// Where the bundle is, by its size alone.
    std::optional<base::Path> localBundlePath(int bundleID) const;
    /// A cached file is checked by its digest at its first open in a run, and deleted when it is wrong.
    bool verifyCached(const PackageBundle& bundle, const base::Path& file) const;
    bool isShipped(const PackageBundle& bundle) const;
    std::vector<int> missingBundles(std::span<const int> bundleIDs) const;
    std::vector<ResourceDownloader::Item> downloadItems(std::span<const int> bundleIDs) const;
    std::vector<std::string> remoteAddresses(std::string_view fileName, bool bustCaches) const;
    std::shared_ptr<ResourceDownloader> makeDownloader(std::span<const int> bundleIDs, int concurrency, int retries,
                                                       float timeout);

    /// Opens the bundle of the location with those that it needs, or says why it cannot.
    std::vector<std::shared_ptr<BundleLease>> openBundles(const PackageAsset& asset, std::string& error);
    std::shared_ptr<BundleLease> openBundle(int bundleID, std::string& error);
    std::shared_ptr<Bundle> openStored(const PackageBundle& bundle, const base::Path& file, std::string& error);
    /// `again`: when a bundle cannot be opened, download what is missing then, and try once more.
    void startAssetLoad(std::shared_ptr<AssetHandle> handle, std::string location, const base::Type* type,
                        bool again = true);
    void startSceneLoad(std::shared_ptr<SceneHandle> handle, std::string location, bool again = true);
    /// Runs `then` once the bundles of the asset are local, or hands it the error.
    void whenLocal(const PackageAsset& asset, std::function<void(std::string error)> then);
    /// The same for a load: `then` runs on the package, and the handle ends instead when the bundles cannot be had or
    /// the package is gone.
    template <class Handle>
    void continueWhenLocal(const PackageAsset& asset, std::shared_ptr<Handle> handle,
                           std::function<void(AssetPackage& self)> then);
    /// The location's bundles, opened for the handle. Empty when they cannot be: the handle has then ended with why,
    /// or, `again` in a host run, what is missing is downloaded once more and `retry` runs after that.
    template <class Handle>
    std::vector<std::shared_ptr<BundleLease>> leaseBundles(const std::shared_ptr<Handle>& handle,
                                                           const std::string& location, std::string_view kind,
                                                           bool again, std::function<void(AssetPackage& self)> retry);

    /// Asks each address in turn until `accept` takes a reply's text; what it throws refuses the reply.
    static Routine fetchFirst(std::shared_ptr<PackageOperation> operation, std::vector<std::string> addresses,
                              float timeout, std::function<void(std::string_view text)> accept);
    void saveVersion(const std::string& version) const;

    const std::string _packageName;
    Mode _mode = Mode::None;
    EOperationStatus _initializeStatus = EOperationStatus::None;
    std::optional<PackageManifest> _manifest;
    HostPlayModeParameters _services;
    std::shared_ptr<AssetSource> _simulateFolder;
    mutable base::TextMap<bool> _verified;              ///< The hashes of cached files that were checked in this run.
    base::TextMap<std::shared_ptr<BundleLease>> _open;  ///< Every open bundle by its hash, leased or not.
};

}  // namespace host::package

#include "host/package/asset_package.h"

#include <chrono>

#include "base/digest.h"
#include "base/error.h"
#include "base/format.h"
#include "base/text.h"
#include "host/app/application.h"
#include "host/app/frame_loop.h"
#include "host/app/log.h"
#include "host/assets/asset_folder.h"
#include "host/assets/bundle.h"
#include "host/package/package_manager.h"
#include "host/web/web_request.h"

namespace host::package {
namespace {

constexpr std::string_view simulateVersion = "Simulate";

/// A stored bundle seen from `offset` on, as if the bytes before were not there.
class OffsetStream final : public base::Stream {
public:
    OffsetStream(std::unique_ptr<base::Stream> inner, std::int64_t offset) : _inner(std::move(inner)), _offset(offset) {
        if (_inner->length() < _offset) throw base::FormatError("The file is shorter than its header");
        _inner->seek(_offset);
    }

    bool canRead() const override { return true; }
    bool canSeek() const override { return true; }
    std::size_t read(std::span<std::byte> buffer) override { return _inner->read(buffer); }
    std::int64_t seek(std::int64_t offset, base::SeekOrigin origin) override {
        return _inner->seek(_offset + seekTarget(offset, origin)) - _offset;
    }
    std::int64_t position() const override { return _inner->position() - _offset; }
    std::int64_t length() const override { return _inner->length() - _offset; }
    void close() override { _inner->close(); }

private:
    std::unique_ptr<base::Stream> _inner;
    std::int64_t _offset;
};

std::string withTimeQuery(std::string url) {
    const auto ticks =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    return url.append(url.find('?') == std::string::npos ? "?t=" : "&t=").append(std::to_string(ticks));
}

/// Completes on the next frame, as the work of a package always does.
template <class Operation>
std::shared_ptr<Operation> endLater(std::shared_ptr<Operation> operation, EOperationStatus status,
                                    std::string error = {}) {
    frameLoop().post(
        [operation, status, error = std::move(error)]() mutable { operation->finish(status, std::move(error)); });
    return operation;
}

template <class Handle>
void failLater(const std::shared_ptr<Handle>& handle, std::string error) {
    frameLoop().post([handle, error = std::move(error)]() mutable { handle->end({}, std::move(error)); });
}

/// Ends the handle with what the request gives once it completes, or with `failure` when that is nothing.
template <class Handle, class Result>
void endWhenDone(const std::shared_ptr<Handle>& handle, const std::shared_ptr<Request<Result>>& request,
                 std::string failure) {
    request->onCompleted([handle, request, failure = std::move(failure)] {
        handle->end(request->result, request->result ? std::string() : failure);
    });
}

}  // namespace

AssetPackage::AssetPackage(std::string packageName) : _packageName(std::move(packageName)) {}

AssetPackage::~AssetPackage() = default;

base::Path AssetPackage::cacheFolder() const {
    return base::Path(application().persistentDataPath) / "PackagedFiles" / _packageName;
}

base::Path AssetPackage::packagedFolder() const {
    return base::Path(application().streamingPath) / "PackagedFiles" / _packageName;
}

// Start-up.

std::shared_ptr<PackageOperation> AssetPackage::initializeAsync(InitializeParameters parameters) {
    auto operation = std::make_shared<PackageOperation>();
    _initializeStatus = EOperationStatus::Processing;
    _manifest.reset();
    _simulateFolder.reset();
    _services = {};
    try {
        std::visit(
            [this](const auto& chosen) {
                using Chosen = std::decay_t<decltype(chosen)>;
                if constexpr (std::is_same_v<Chosen, EditorSimulateModeParameters>)
                    initializeEditor(chosen);
                else if constexpr (std::is_same_v<Chosen, OfflinePlayModeParameters>)
                    initializeOffline(chosen);
                else
                    initializeHost(chosen);
            },
            parameters);
        _initializeStatus = EOperationStatus::Succeed;
        return endLater(operation, EOperationStatus::Succeed);
    } catch (const std::exception& error) {
        _mode = Mode::None;
        _initializeStatus = EOperationStatus::Failed;
        return endLater(operation, EOperationStatus::Failed, error.what());
    }
}

void AssetPackage::initializeEditor(const EditorSimulateModeParameters& parameters) {
    const base::Path folder = parameters.simulateManifestFilePath;
    if (!base::isFolder(folder)) throw base::IoError("There is no simulated package at " + folder.string());
    _mode = Mode::Editor;
    _simulateFolder = std::make_shared<AssetFolder>(folder);
}

void AssetPackage::initializeOffline(const OfflinePlayModeParameters& parameters) {
    const base::Path versionFile = packagedFolder() / versionFileName(_packageName);
    if (!base::isFile(versionFile)) throw base::IoError("The application package ships no content of " + _packageName);
    const std::string version(base::trim(base::readTextFile(versionFile)));
    auto manifest = readLocalManifest(packagedFolder(), version);
    if (!manifest) throw base::FormatError("The shipped manifest of " + _packageName + " cannot be read");
    _mode = Mode::Offline;
    _services.decryptionServices = parameters.decryptionServices;
    activate(std::move(*manifest));
}

void AssetPackage::initializeHost(const HostPlayModeParameters& parameters) {
    _mode = Mode::Host;
    _services = parameters;
    const std::string versionName = versionFileName(_packageName);
    // The cache first: it holds what the last update saved.
    if (const base::Path cached = manifestFolder() / versionName; base::isFile(cached)) {
        const std::string version(base::trim(base::readTextFile(cached)));
        if (auto manifest = readLocalManifest(manifestFolder(), version)) return activate(std::move(*manifest));
        logWarning("The cached manifest of " + _packageName + " is unusable; the shipped one is used");
    }
    if (_services.buildinQueryServices && _services.buildinQueryServices->query(_packageName, versionName)) {
        const std::string version(base::trim(base::readTextFile(packagedFolder() / versionName)));
        if (auto manifest = readLocalManifest(packagedFolder(), version)) return activate(std::move(*manifest));
        logWarning("The shipped manifest of " + _packageName + " is unusable");
    }
    // Nothing local yet: the first update brings the manifest.
    PackageManifest empty;
    empty.packageName = _packageName;
    activate(std::move(empty));
}

std::optional<PackageManifest> AssetPackage::readLocalManifest(const base::Path& folder,
                                                               std::string_view version) const {
    if (!isSoundName(version)) return std::nullopt;
    const base::Path file = folder / manifestFileName(_packageName, version);
    if (!base::isFile(file)) return std::nullopt;
    try {
        auto manifest = PackageManifest::parse(base::readTextFile(file), _packageName);
        if (manifest.packageVersion == version) return manifest;
        logWarning(base::format("{0} holds the version {1}", file.string(), manifest.packageVersion));
    } catch (const std::exception& error) {
        logWarning(base::format("{0} is unusable: {1}", file.string(), error.what()));
    }
    return std::nullopt;
}

void AssetPackage::activate(PackageManifest manifest) { _manifest = std::move(manifest); }

// Queries.

std::string AssetPackage::getPackageVersion() const {
    if (_mode == Mode::Editor) return std::string(simulateVersion);
    return _manifest ? _manifest->packageVersion : "";
}

bool AssetPackage::checkLocationValid(std::string_view location) const {
    if (_mode == Mode::Editor) return !location.empty() && _simulateFolder->contains(location);
    return _manifest && _manifest->findAsset(location);
}

bool AssetPackage::isNeedDownloadFromRemote(std::string_view location) const {
    if (_mode != Mode::Host || !_manifest) return false;
    const PackageAsset* asset = _manifest->findAsset(location);
    return asset && !missingBundles(_manifest->bundleClosure(asset->bundleID)).empty();
}

bool AssetPackage::isShipped(const PackageBundle& bundle) const {
    if (_mode == Mode::Offline) return base::isFile(packagedFolder() / bundle.fileName());
    return _services.buildinQueryServices && _services.buildinQueryServices->query(_packageName, bundle.fileName());
}

std::optional<base::Path> AssetPackage::localBundlePath(int bundleID) const {
    const PackageBundle& bundle = _manifest->bundleList[static_cast<std::size_t>(bundleID)];
    const std::string fileName = bundle.fileName();
    if (_services.deliveryQueryServices && _services.deliveryQueryServices->query(_packageName, fileName))
        return base::Path(_services.deliveryQueryServices->getFilePath(_packageName, fileName));
    // Only the size here, so that asking reads no bundle: the digest is checked when the bundle is opened.
    if (const base::Path cached = bundleFolder() / fileName; base::fileSize(cached) == bundle.fileSize) return cached;
    if (isShipped(bundle)) return packagedFolder() / fileName;
    return std::nullopt;
}

bool AssetPackage::verifyCached(const PackageBundle& bundle, const base::Path& file) const {
    if (file != bundleFolder() / bundle.fileName() || _verified.contains(bundle.fileHash)) return true;
    // Once a run: a file that was damaged since it arrived is deleted, and so fetched again.
    try {
        if (base::toHex(base::sha256OfFile(file)) == bundle.fileHash) {
            _verified.emplace(bundle.fileHash, true);
            return true;
        }
    } catch (const base::IoError& error) {
        logWarning(error.what());
    }
    logWarning("The cached bundle " + bundle.bundleName + " is damaged; it will be downloaded again");
    base::removeQuietly(file);
    return false;
}

std::vector<int> AssetPackage::missingBundles(std::span<const int> bundleIDs) const {
    std::vector<int> missing;
    for (const int id : bundleIDs)
        if (!localBundlePath(id)) missing.push_back(id);
    return missing;
}

// Downloads.

std::vector<std::string> AssetPackage::remoteAddresses(std::string_view fileName, bool bustCaches) const {
    std::vector<std::string> addresses;
    if (!_services.remoteServices) return addresses;
    for (std::string address : {_services.remoteServices->getRemoteMainURL(fileName),
                                _services.remoteServices->getRemoteFallbackURL(fileName)})
        if (!address.empty() && std::ranges::find(addresses, address) == addresses.end())
            addresses.push_back(std::move(address));
    // After the comparison: a fallback that is the main address is not asked again because a clock ticked between.
    if (bustCaches)
        for (std::string& address : addresses) address = withTimeQuery(std::move(address));
    return addresses;
}

std::vector<ResourceDownloader::Item> AssetPackage::downloadItems(std::span<const int> bundleIDs) const {
    std::vector<ResourceDownloader::Item> items;
    for (const int id : bundleIDs) {
        const PackageBundle& bundle = _manifest->bundleList[static_cast<std::size_t>(id)];
        items.push_back({bundle.bundleName,
                         {remoteAddresses(bundle.fileName(), false), bundleFolder() / bundle.fileName(),
                          bundle.fileSize, bundle.fileHash}});
    }
    return items;
}

std::shared_ptr<ResourceDownloader> AssetPackage::makeDownloader(std::span<const int> bundleIDs, int concurrency,
                                                                 int retries, float timeout) {
    const std::weak_ptr<AssetPackage> weak = weak_from_this();
    TransferPool::Settings settings{.concurrency = concurrency,
                                    .retries = std::max(0, retries),
                                    .timeout = std::chrono::milliseconds(static_cast<long>(timeout * 1000))};
    return std::make_shared<ResourceDownloader>(downloadItems(bundleIDs), settings, [weak](const TransferOrder& order) {
        if (const auto self = weak.lock()) self->_verified.emplace(order.sha256, true);
    });
}

std::shared_ptr<ResourceDownloader> AssetPackage::createResourceDownloader(std::span<const std::string> locations,
                                                                           int downloadingMaxNumber, int failedTryAgain,
                                                                           float timeout) {
    std::vector<int> wanted;
    if (_mode == Mode::Host && _manifest) {
        std::vector<bool> taken(_manifest->bundleList.size());
        for (const std::string& location : locations) {
            const PackageAsset* asset = _manifest->findAsset(location);
            if (!asset) continue;
            for (const int id : _manifest->bundleClosure(asset->bundleID))
                if (!taken[static_cast<std::size_t>(id)]) {
                    taken[static_cast<std::size_t>(id)] = true;
                    wanted.push_back(id);
                }
        }
    }
    return makeDownloader(missingBundles(wanted), downloadingMaxNumber, failedTryAgain, timeout);
}

std::shared_ptr<ResourceDownloader> AssetPackage::createResourceDownloader(int downloadingMaxNumber, int failedTryAgain,
                                                                           float timeout) {
    std::vector<int> all;
    if (_mode == Mode::Host && _manifest)
        for (std::size_t id = 0; id < _manifest->bundleList.size(); ++id) all.push_back(static_cast<int>(id));
    return makeDownloader(missingBundles(all), downloadingMaxNumber, failedTryAgain, timeout);
}

// Loads.

std::shared_ptr<Bundle> AssetPackage::openStored(const PackageBundle& bundle, const base::Path& file,
                                                 std::string& error) {
    const std::shared_ptr<IDecryptionServices>& decryption = _services.decryptionServices;
    if (bundle.form != BundleForm::Plain && !decryption) {
        error = "The bundle " + bundle.bundleName + " is encrypted, and there are no decryption services";
        return nullptr;
    }
    const DecryptFileInfo info{bundle.bundleName, file.string()};
    std::shared_ptr<Bundle> opened;
    try {
        switch (bundle.form) {
            case BundleForm::Plain:
                opened = Bundle::open(std::make_shared<base::FileStream>(file), bundle.bundleName);
                break;
            case BundleForm::Offset:
                opened =
                    Bundle::open(std::make_shared<OffsetStream>(std::make_unique<base::FileStream>(file),
                                                                static_cast<std::int64_t>(decryption->getFileOffset())),
                                 bundle.bundleName);
                break;
            case BundleForm::Memory:
                if (auto bytes = decryption->readFileData(info))
                    opened = Bundle::open(std::move(*bytes), bundle.bundleName);
                break;
            case BundleForm::Stream:
                if (auto stream = decryption->loadFromStream(info))
                    opened = Bundle::open(std::move(stream), bundle.bundleName);
                break;
        }
    } catch (const std::exception& failure) {
        error = base::format("The bundle {0} cannot be opened: {1}", bundle.bundleName, failure.what());
        return nullptr;
    }
    if (!opened) error = "The bundle " + bundle.bundleName + " cannot be opened";
    return opened;
}

std::shared_ptr<BundleLease> AssetPackage::openBundle(int bundleID, std::string& error) {
    const PackageBundle& bundle = _manifest->bundleList[static_cast<std::size_t>(bundleID)];
    if (const auto open = _open.find(bundle.fileHash); open != _open.end()) return open->second;
    const auto file = localBundlePath(bundleID);
    if (!file || !verifyCached(bundle, *file)) {
        error = "The bundle " + bundle.bundleName + " has not been downloaded";
        return nullptr;
    }
    auto opened = openStored(bundle, *file, error);
    if (!opened) return nullptr;
    auto lease = std::make_shared<BundleLease>(BundleLease{std::move(opened)});
    _open.emplace(bundle.fileHash, lease);
    return lease;
}

std::vector<std::shared_ptr<BundleLease>> AssetPackage::openBundles(const PackageAsset& asset, std::string& error) {
    std::vector<std::shared_ptr<BundleLease>> leases;
    for (const int id : _manifest->bundleClosure(asset.bundleID)) {
        auto lease = openBundle(id, error);
        if (!lease) return {};
        leases.push_back(std::move(lease));
    }
    return leases;
}

std::shared_ptr<AssetHandle> AssetPackage::loadAssetSync(std::string_view location, const base::Type* type) {
    auto handle = std::make_shared<AssetHandle>();
    if (_mode == Mode::Editor) {
        const auto object = _simulateFolder->load(location, type);
        handle->end(object, object ? "" : "There is no asset " + std::string(location));
        return handle;
    }
    const PackageAsset* asset = _manifest ? _manifest->findAsset(location) : nullptr;
    if (!asset) {
        handle->end({}, "There is no asset " + std::string(location) + " in " + _packageName);
        return handle;
    }
    std::string error;
    auto leases = openBundles(*asset, error);
    if (leases.empty()) {
        handle->end({}, error);
        return handle;
    }
    const auto object = leases.back()->bundle->load(asset->assetPath, type);
    handle->setBundles(std::move(leases));
    handle->end(object, object ? "" : "The asset " + std::string(location) + " cannot be loaded");
    return handle;
}

void AssetPackage::whenLocal(const PackageAsset& asset, std::function<void(std::string error)> then) {
    const std::vector<int> missing = missingBundles(_manifest->bundleClosure(asset.bundleID));
    if (missing.empty()) {
        // Never inside the caller's call.
        frameLoop().post([then = std::move(then)] { then({}); });
        return;
    }
    if (_mode != Mode::Host) {
        frameLoop().post(
            [then = std::move(then), name = asset.assetPath] { then("The asset " + name + " is not shipped"); });
        return;
    }
    const auto downloader = makeDownloader(missing, 4, 3, 60);
    downloader->onCompleted([downloader, then = std::move(then)] {
        then(downloader->status() == EOperationStatus::Succeed ? "" : downloader->error());
    });
    downloader->beginDownload();
}

std::shared_ptr<AssetHandle> AssetPackage::loadAssetAsync(std::string_view location, const base::Type* type) {
    auto handle = std::make_shared<AssetHandle>();
    if (_mode == Mode::Editor) {
        endWhenDone(handle, _simulateFolder->loadAsync(std::string(location), type),
                    "There is no asset " + std::string(location));
        return handle;
    }
    const PackageAsset* asset = _manifest ? _manifest->findAsset(location) : nullptr;
    if (!asset) {
        failLater(handle, "There is no asset " + std::string(location) + " in " + _packageName);
        return handle;
    }
    continueWhenLocal(*asset, handle, [handle, path = asset->assetPath, type](AssetPackage& self) {
        if (!handle->isValid()) return handle->end({}, {});
        self.startAssetLoad(handle, path, type);
    });
    return handle;
}

template <class Handle>
void AssetPackage::continueWhenLocal(const PackageAsset& asset, std::shared_ptr<Handle> handle,
                                     std::function<void(AssetPackage& self)> then) {
    whenLocal(asset, [weak = weak_from_this(), handle = std::move(handle), then = std::move(then)](std::string error) {
        const auto self = weak.lock();
        if (!self) return handle->end({}, "The package is gone");
        if (!error.empty()) return handle->end({}, std::move(error));
        then(*self);
    });
}

template <class Handle>
std::vector<std::shared_ptr<BundleLease>> AssetPackage::leaseBundles(const std::shared_ptr<Handle>& handle,
                                                                     const std::string& location, std::string_view kind,
                                                                     bool again,
                                                                     std::function<void(AssetPackage& self)> retry) {
    // The manifest may have changed while the bundles came in, or a new start-up may have dropped it.
    const PackageAsset* asset = _manifest ? _manifest->findAsset(location) : nullptr;
    std::string error = base::format("There is no {0} {1} in {2}", kind, location, _packageName);
    auto leases = asset ? openBundles(*asset, error) : std::vector<std::shared_ptr<BundleLease>>();
    if (leases.empty() && asset && again && _mode == Mode::Host) {
        // A cached bundle that turned out damaged is gone now: one more download.
        continueWhenLocal(*asset, handle, std::move(retry));
    } else if (leases.empty()) {
        handle->end({}, std::move(error));
    }
    return leases;
}

void AssetPackage::startAssetLoad(std::shared_ptr<AssetHandle> handle, std::string location, const base::Type* type,
                                  bool again) {
    auto leases = leaseBundles(handle, location, "asset", again, [handle, location, type](AssetPackage& self) {
        self.startAssetLoad(handle, location, type, false);
    });
    if (leases.empty()) return;
    const auto request = leases.back()->bundle->loadAsync(location, type);
    handle->setBundles(std::move(leases));
    endWhenDone(handle, request, "The asset " + location + " cannot be loaded");
}

std::shared_ptr<SceneHandle> AssetPackage::loadSceneAsync(std::string_view location, LoadSceneMode mode,
                                                          bool suspendLoad, int priority) {
    auto handle = std::make_shared<SceneHandle>(mode, suspendLoad, priority);
    const std::string path(location);
    if (_mode == Mode::Editor) {
        // The engine loads scenes from open bundles: the loose file becomes one.
        std::string error = "There is no scene " + path;
        try {
            if (auto file = _simulateFolder->readFile(path)) {
                auto bundle = Bundle::open(BundleWriter().add(path, std::move(file->bytes)).finish(), path);
                if (!bundle) throw base::FormatError("The scene " + path + " cannot be read");
                handle->setBundles({std::make_shared<BundleLease>(BundleLease{std::move(bundle)})});
                const auto request = host::loadSceneAsync(path, mode);
                handle->setLoading(request);
                endWhenDone(handle, request, "The scene " + path + " cannot be loaded");
                return handle;
            }
        } catch (const std::exception& failure) {
            error = failure.what();
        }
        failLater(handle, std::move(error));
        return handle;
    }
    const PackageAsset* asset = _manifest ? _manifest->findAsset(location) : nullptr;
    if (!asset) {
        failLater(handle, "There is no scene " + path + " in " + _packageName);
        return handle;
    }
    continueWhenLocal(*asset, handle,
                      [handle, path = asset->assetPath](AssetPackage& self) { self.startSceneLoad(handle, path); });
    return handle;
}

void AssetPackage::startSceneLoad(std::shared_ptr<SceneHandle> handle, std::string location, bool again) {
    auto leases = leaseBundles(handle, location, "scene", again, [handle, location](AssetPackage& self) {
        self.startSceneLoad(handle, location, false);
    });
    if (leases.empty()) return;
    handle->setBundles(std::move(leases));
    const auto request = host::loadSceneAsync(location, handle->mode());
    handle->setLoading(request);
    endWhenDone(handle, request, "The scene " + location + " cannot be loaded");
}

void AssetPackage::unloadUnusedAssets() {
    for (auto open = _open.begin(); open != _open.end();) {
        if (open->second.use_count() > 1) {
            ++open;
            continue;
        }
        open->second->bundle->unload(AssetSource::Loaded::Destroy);
        open = _open.erase(open);
    }
}

// Updates.

std::shared_ptr<UpdatePackageVersionOperation> AssetPackage::updatePackageVersionAsync(bool appendTimeTicks,
                                                                                       float timeout) {
    auto operation = std::make_shared<UpdatePackageVersionOperation>();
    if (_initializeStatus != EOperationStatus::Succeed)
        return endLater(operation, EOperationStatus::Failed, "The package " + _packageName + " is not initialised");
    if (_mode != Mode::Host) {
        operation->packageVersion = getPackageVersion();
        return endLater(operation, EOperationStatus::Succeed);
    }
    const bool bustCaches = appendTimeTicks || PackageManager::cacheBusting();
    startRoutine(fetchFirst(operation, remoteAddresses(versionFileName(_packageName), bustCaches), timeout,
                            [operation](std::string_view text) {
                                const std::string version(base::trim(text));
                                if (!isSoundName(version)) throw base::FormatError("That is no version");
                                operation->packageVersion = version;
                            }));
    return operation;
}

Routine AssetPackage::fetchFirst(std::shared_ptr<PackageOperation> operation, std::vector<std::string> addresses,
                                 float timeout, std::function<void(std::string_view text)> accept) {
    std::string error = "There is no address of the content server";
    for (const std::string& address : addresses) {
        const auto request = WebRequest::get(address, timeout);
        co_yield request;
        try {
            if (request->result() != WebRequest::Result::Success) throw base::IoError(request->error());
            accept(request->text());
            operation->finish(EOperationStatus::Succeed);
            co_return;
        } catch (const std::exception& failure) {
            error = base::format("{0}: {1}", address, failure.what());
        }
    }
    operation->finish(EOperationStatus::Failed, error);
}

std::shared_ptr<PackageOperation> AssetPackage::updatePackageManifestAsync(std::string packageVersion,
                                                                           bool autoSaveVersion, float timeout) {
    auto operation = std::make_shared<PackageOperation>();
    if (_initializeStatus != EOperationStatus::Succeed)
        return endLater(operation, EOperationStatus::Failed, "The package " + _packageName + " is not initialised");
    if (_mode != Mode::Host) return endLater(operation, EOperationStatus::Succeed);
    if (!isSoundName(packageVersion))
        return endLater(operation, EOperationStatus::Failed, "\"" + packageVersion + "\" is no version");
    if (_manifest && _manifest->packageVersion == packageVersion) {
        if (autoSaveVersion) saveVersion(packageVersion);
        return endLater(operation, EOperationStatus::Succeed);
    }
    auto local = readLocalManifest(manifestFolder(), packageVersion);
    if (!local && _services.buildinQueryServices &&
        _services.buildinQueryServices->query(_packageName, manifestFileName(_packageName, packageVersion)))
        local = readLocalManifest(packagedFolder(), packageVersion);
    if (local) {
        activate(std::move(*local));
        if (autoSaveVersion) saveVersion(packageVersion);
        return endLater(operation, EOperationStatus::Succeed);
    }
    const std::string fileName = manifestFileName(_packageName, packageVersion);
    startRoutine(
        fetchFirst(operation, remoteAddresses(fileName, PackageManager::cacheBusting()), timeout,
                   [self = shared_from_this(), packageVersion, autoSaveVersion, fileName](std::string_view text) {
                       auto manifest = PackageManifest::parse(text, self->_packageName);
                       if (manifest.packageVersion != packageVersion)
                           throw base::FormatError("It is of version " + manifest.packageVersion);
                       // The manifest is in place before the version that names it, so a kill between the
                       // two leaves the old pair.
                       base::writeFile(self->manifestFolder() / fileName, text);
                       self->activate(std::move(manifest));
                       if (autoSaveVersion) self->saveVersion(packageVersion);
                   }));
    return operation;
}

void AssetPackage::saveVersion(const std::string& version) const {
    // A version that the application package ships gets its manifest into the cache too, where the next start looks.
    const base::Path manifestFile = manifestFolder() / manifestFileName(_packageName, version);
    if (_manifest && _manifest->packageVersion == version && !base::isFile(manifestFile))
        base::writeFile(manifestFile, _manifest->text());
    base::writeFile(manifestFolder() / versionFileName(_packageName), version);
}

}  // namespace host::package

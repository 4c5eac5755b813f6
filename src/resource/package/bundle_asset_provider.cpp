/*
 * Serves assets and scenes from the main package through the general provider interface, and
 * refuses most of the bundle operations. An asset request first looks for a loaded handle in the
 * cache, then starts a load in the package, wraps the package's handle and stores the wrapper for
 * later requests. Scenes skip that cache and are created anew by each call. The package is looked
 * up once, in the constructor, so it must have been created before the provider is.
 */
#include "resource/package/bundle_asset_provider.h"

#include "base/error.h"
#include "common/config/game_cfg.h"
#include "host/app/log.h"
#include "host/package/package_manager.h"
#include "resource/package/local_file_checker.h"
#include "resource/package/pkg_fs_asset.h"
#include "resource/package/pkg_scene.h"

namespace GameCommonNs {
namespace {

// Being `[[noreturn]]`, it lets the members below that have a result type do without a return
// statement.
[[noreturn]] void notOffered(std::string_view operation) {
    throw base::NotImplementedError(std::string(operation) + " is not offered by the package back end");
}

}  // namespace

using namespace ovix::resource;

// Without a package the pointer stays null for the provider's whole life: `tag` gives its
// substitute text, assets fail and no path is available.
BundleAssetProvider::BundleAssetProvider()
    : _mainPkg(host::package::PackageManager::getPackage(ovix::common::GameCfg::mainPak)) {}

std::string BundleAssetProvider::tag() const { return _mainPkg ? _mainPkg->getPackageVersion() : "none version"; }

int BundleAssetProvider::build() const { notOffered("build"); }

BundleInfoList BundleAssetProvider::GetInvalidatedBundles(Manifest::BundleLoad) { notOffered("GetInvalidatedBundles"); }
BundleInfoList BundleAssetProvider::GetInvalidatedBundles(std::string_view) { notOffered("GetInvalidatedBundles"); }
JobList BundleAssetProvider::EnsureBundles(const BundleInfoList&, Callback) { notOffered("EnsureBundles"); }
JobPtr BundleAssetProvider::EnsureBundle(const BundleInfoPtr&) { notOffered("EnsureBundle"); }
// Gives an empty list where its neighbours throw, so a caller that asks which bundles some assets
// need can go on with none.
BundleInfoList BundleAssetProvider::GetTargetAssetsBundles(std::span<const std::string>) { return {}; }
std::string BundleAssetProvider::Find(std::string_view) { notOffered("Find"); }
void BundleAssetProvider::ForEachTask(const TaskVisitor&) { notOffered("ForEachTask"); }
JobList BundleAssetProvider::getDownloadingJobs() { notOffered("getDownloadingJobs"); }
FileSystemPtr BundleAssetProvider::GetFileSystem(std::string_view) { notOffered("GetFileSystem"); }
BundlePtr BundleAssetProvider::GetBundle(std::string_view) { notOffered("GetBundle"); }
bool BundleAssetProvider::IsBundleAvailable(std::string_view) { notOffered("IsBundleAvailable"); }
void BundleAssetProvider::CollectAssets(std::vector<AssetPtr>&) { notOffered("CollectAssets"); }
void BundleAssetProvider::Open(const ResourceManagerArgs&) { notOffered("Open"); }
void BundleAssetProvider::Dump(std::vector<std::string>&, std::vector<std::string>&) { notOffered("Dump"); }

ScenePtr BundleAssetProvider::LoadScene(std::string_view assetPath) { return PkgScene::create(assetPath)->Load(); }

ScenePtr BundleAssetProvider::LoadSceneAdditive(std::string_view assetPath) {
    return PkgScene::create(assetPath)->LoadAdditive();
}

AssetPtr BundleAssetProvider::GetAsset(std::string_view assetPath, const base::Type* type, EAssetHints hints) {
    if (assetPath.empty()) return std::make_shared<UFailureAsset>(assetPath, type);
    // A cached handle that is still loading is passed over, and the request goes on to make a load
    // of its own.
    if (AssetPtr live = _assetsRef.find(assetPath); live && live->isLoaded()) return live;

    if (!_mainPkg) {
        // Nothing would ever complete the handle.
        host::logError("There is no package " + ovix::common::GameCfg::mainPak + " for " + std::string(assetPath));
        return std::make_shared<UFailureAsset>(assetPath, type);
    }
    // `Synchronized` is the one hint that loads before returning; any other value takes the
    // asynchronous path, and the handle may come back unfinished.
    AssetPtr asset = PkgFsAsset::create(assetPath, type, hints,
                                        hints == EAssetHints::Synchronized ? _mainPkg->loadAssetSync(assetPath, type)
                                                                           : _mainPkg->loadAssetAsync(assetPath, type));
    // Reached by requests that go to the package, so a path answered from the cache is not checked
    // again.
    LocalFileChecker::checkInLoadFiles(assetPath);
    _assetsRef.store(assetPath, asset);
    return asset;
}

bool BundleAssetProvider::IsAssetAvailable(std::string_view assetPath) {
    // Without a package the answer is false and the location is not looked up.
    return _mainPkg && _mainPkg->checkLocationValid(assetPath);
}

bool BundleAssetProvider::IsAssetExists(std::string_view assetPath) { return IsAssetAvailable(assetPath); }

}  // namespace GameCommonNs

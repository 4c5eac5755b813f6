/*
 * Forwards resource requests of the hot-update code to `ResourceManager`, with no state and no
 * checks of its own. `loadAssetById` alone goes the other way, through `IOtherAdapter` back to the
 * hot-update code.
 */
#include "launcher/bridges/resource_sys_bridge.h"

#include "common/bridge/game_callbacks.h"
#include "resource/core/asset_batch.h"

namespace ILBridge {

using ovix::resource::ResourceManager;

ovix::resource::BundleInfoList ResourceSysBridge::GetTargetAssetsBundles(const std::vector<std::string>& assetPaths) {
    return ResourceManager::GetTargetAssetsBundles(assetPaths);
}

ovix::resource::JobList ResourceSysBridge::EnsureBundles(const ovix::resource::BundleInfoList& bundles,
                                                         ovix::resource::IAssetProvider::Callback onComplete) {
    // The callback was taken by value and is moved on, so no copy of it stays behind here.
    return ResourceManager::EnsureBundles(bundles, std::move(onComplete));
}

ovix::resource::BundleInfoList ResourceSysBridge::GetInvalidatedBundles(ovix::resource::Manifest::BundleLoad loadType) {
    return ResourceManager::GetInvalidatedBundles(loadType);
}

ovix::resource::AssetPtr ResourceSysBridge::loadAssetById(std::uint16_t packId, std::uint16_t groupId,
                                                          std::uint32_t picId) {
    // The three numbers are passed on unread: which asset they name is decided by the hot-update
    // code, and a change to that scheme needs no change here.
    return HotBridge::IOtherAdapter::loadAssetById(packId, groupId, picId);
}

std::vector<std::string> ResourceSysBridge::getResourceUrls() { return ResourceManager::urls(); }

std::shared_ptr<ovix::resource::UAssets> ResourceSysBridge::LoadAssets(const std::vector<std::string>& assetPaths) {
    return ResourceManager::LoadAssets(assetPaths);
}

}  // namespace ILBridge

#include "resource/ids/asset_collector.h"

#include "resource/core/resource_manager.h"
#include "resource/ids/editor_asset_res_util.h"

namespace ovix::resource {

AssetCollector::~AssetCollector() {
    // The callbacks point back here.
    for (const auto& [key, entry] : std::exchange(_assets, {})) entry.first->removeCompleted(completedCallback());
}

void AssetCollector::addAsset(const ResIdPtr& resId, std::string_view debugLog) {
    if (Game::ResId::IsNullOrEmpty(resId) || _assetIds.contains(resId->comp())) return;
    const auto path = EditorAssetResUtil::getPath(resId->rPack(), resId->rGroup(), resId->rRes(), debugLog);
    const AssetPtr asset = path && !path->empty() ? ResourceManager::LoadAsset(*path) : nullptr;
    _assetIds[resId->comp()] = asset;
    track(asset, resId);
}

void AssetCollector::addAssetPath(std::string_view path) {
    track(ResourceManager::LoadAsset(path), Game::ResId::Empty());
}

float AssetCollector::getLoadPercent() const {
    if (_assetCount <= 0) return 1;
    return static_cast<float>(_assetCount - getCurrentCount()) / static_cast<float>(_assetCount);
}

void AssetCollector::track(const AssetPtr& asset, const ResIdPtr& resId) {
    if (!asset || asset->isLoaded() || _assets.contains(asset.get())) return;
    _assets.emplace(asset.get(), std::pair(asset, resId));
    ++_assetCount;
    asset->addCompleted(completedCallback());
}

void AssetCollector::onAssetCompleted(const AssetPtr& asset) { _assets.erase(asset.get()); }

}  // namespace ovix::resource

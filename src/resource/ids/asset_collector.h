#pragma once

#include <unordered_map>

#include "common/ids/res_id.h"
#include "resource/core/asset.h"

namespace ovix::resource {

/// Requests a batch of assets, by resource id or by path, and tells a loading screen how many are still loading. It
/// holds what it requested by id for its whole life; a handle requested by path only until it completes. Handles that
/// had loaded already when they were added are not counted. Main thread.
class AssetCollector {
public:
    using ResIdPtr = std::shared_ptr<const Game::ResId>;

    AssetCollector() = default;
    AssetCollector(const AssetCollector&) = delete;
    AssetCollector& operator=(const AssetCollector&) = delete;
    ~AssetCollector();

    /// Each id once; the empty id is ignored.
    void addAsset(const ResIdPtr& resId, std::string_view debugLog = {});
    void addAssetPath(std::string_view path);

    bool hasLoadingAsset() const { return !_assets.empty(); }
    /// Every handle that was ever counted as loading.
    int getTotalAssetCount() const { return _assetCount; }
    int getCurrentCount() const { return static_cast<int>(_assets.size()); }
    /// From 0 to 1; 1 when nothing was counted.
    float getLoadPercent() const;

private:
    UAsset::Callback completedCallback() { return {this, &AssetCollector::onAssetCompleted}; }
    void track(const AssetPtr& asset, const ResIdPtr& resId);
    void onAssetCompleted(const AssetPtr& asset);

    std::unordered_map<std::uint64_t, AssetPtr> _assetIds;  ///< By the id's packed value; null when it had no path.
    std::unordered_map<UAsset*, std::pair<AssetPtr, ResIdPtr>> _assets;  ///< Still loading.
    int _assetCount = 0;
};

}  // namespace ovix::resource

#include "resource/core/asset_batch.h"

#include "common/core/loger.h"
#include "resource/core/resource_manager.h"

namespace ovix::resource {

std::shared_ptr<UAssets> UAssets::AddRange(std::span<const std::string> assetPaths) {
    std::vector<AssetPtr> added;
    for (const std::string& path : assetPaths) added.push_back(ResourceManager::LoadAsset(path));

    // All are members before any reports, or the first that is already loaded would complete the batch.
    _assets.insert(_assets.end(), added.begin(), added.end());
    const auto self = shared_from_this();
    const UAsset::Callback memberCallback(self, &UAssets::onAssetLoaded);
    for (const AssetPtr& asset : added) asset->addCompleted(memberCallback);
    return self;
}

void UAssets::onAssetLoaded(const AssetPtr&) {
    ++_loaded;
    if (!isLoaded()) return;
    _callbacks.runShielded([](std::string_view error) { Loger::Error("UAssets Exception: {0}", error); },
                           shared_from_this());
}

}  // namespace ovix::resource

#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/core/resource_manager.h"

namespace ILBridge {

/// The resource facade in the forms that the hot-update code takes: each list is a copy of the facade's. Main thread.
class ResourceSysBridge {
public:
    static ovix::resource::BundleInfoList GetTargetAssetsBundles(const std::vector<std::string>& assetPaths);
    static ovix::resource::JobList EnsureBundles(const ovix::resource::BundleInfoList& bundles,
                                                 ovix::resource::IAssetProvider::Callback onComplete);
    static ovix::resource::BundleInfoList GetInvalidatedBundles(ovix::resource::Manifest::BundleLoad loadType);
    /// What the hot-update code's own `loadAssetById` gives.
    static ovix::resource::AssetPtr loadAssetById(std::uint16_t packId, std::uint16_t groupId, std::uint32_t picId);
    static std::vector<std::string> getResourceUrls();
    static std::shared_ptr<ovix::resource::UAssets> LoadAssets(const std::vector<std::string>& assetPaths);
};

}  // namespace ILBridge

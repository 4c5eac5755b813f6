#include "resource/package/pkg_fs_asset.h"

#include "common/config/game_cfg.h"
#include "host/assets/asset.h"
#include "host/package/package_manager.h"
#include "resource/core/job_scheduler.h"

namespace GameCommonNs {

using ovix::resource::JobScheduler;

std::shared_ptr<PkgFsAsset> PkgFsAsset::create(std::string_view assetPath, const base::Type* type,
                                               ovix::resource::EAssetHints,
                                               std::shared_ptr<host::package::AssetHandle> handle) {
    std::shared_ptr<PkgFsAsset> asset(new PkgFsAsset(assetPath, type, handle));
    // The package's handle holds the new one until it is done.
    if (handle) handle->addCompleted({asset, &PkgFsAsset::onHandleCompleted});
    return asset;
}

void PkgFsAsset::onHandleCompleted(host::package::AssetHandle& handle) {
    _object = handle.assetObject();
    Complete();
}

std::optional<base::Bytes> PkgFsAsset::ReadAllBytes() {
    if (!_handle) return std::nullopt;
    const auto text = _object.as<host::TextAsset>();
    if (!text) return std::nullopt;
    return base::toBytes(text->bytes());
}

void PkgFsAsset::Dispose(bool bManaged) {
    if (std::exchange(_disposed, true)) return;
    // Releasing the package's handle ends its load unfinished: whatever waits on this one would wait for good.
    if (!_loaded) abandon();
    JobScheduler::DispatchRelease(bManaged, [handle = std::move(_handle), object = std::move(_object)]() mutable {
        if (handle) handle->release();
        handle = nullptr;
        object = nullptr;
        requestCollection();
    });
}

void PkgFsAsset::requestCollection() {
    if (std::exchange(s_recycleUnUsed, true)) return;
    JobScheduler::DispatchAfter(
        [] {
            s_recycleUnUsed = false;
            if (const auto package = host::package::PackageManager::getPackage(ovix::common::GameCfg::mainPak))
                package->unloadUnusedAssets();
        },
        0.1f);
}

}  // namespace GameCommonNs

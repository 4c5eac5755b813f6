#include "resource/package/pkg_fs_asset.h"

#include "base/scope_exit.h"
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
    // A handle released before its release step ran keeps no object.
    if (!_disposed) _object = handle.assetObject();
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
    // Releasing the package's handle ends its load unfinished, so whatever waits on this one is answered here, with
    // nothing. A dropped handle has nobody left to answer but what its callbacks own.
    std::shared_ptr<PkgFsAsset> unanswered;
    if (!_loaded) {
        if (bManaged)
            unanswered = std::static_pointer_cast<PkgFsAsset>(shared_from_this());
        else
            abandon();
    }
    JobScheduler::DispatchRelease(bManaged, [handle = std::move(_handle), object = std::move(_object),
                                             unanswered = std::move(unanswered)]() mutable {
        if (handle) handle->release();
        handle = nullptr;
        object = nullptr;
        requestCollection();
        if (unanswered) unanswered->Complete();
    });
}

void PkgFsAsset::requestCollection() {
    // A release while the facade closes, or once it has, would set a mark that no collection ever clears, and every
    // later release would believe one on its way.
    if (s_recycleUnUsed || !JobScheduler::runsRoutines()) return;
    s_recycleUnUsed = true;
    JobScheduler::DispatchRoutine(collectUnused());
}

host::Routine PkgFsAsset::collectUnused() {
    // Stopped with the scheduler, it must not leave later releases believing that a collection is still on its way.
    bool waiting = true;
    const base::ScopeExit stopped([&waiting] {
        if (waiting) s_recycleUnUsed = false;
    });
    co_yield host::waitSeconds(0.1f);
    waiting = false;
    s_recycleUnUsed = false;
    if (const auto package = host::package::PackageManager::getPackage(ovix::common::GameCfg::mainPak))
        package->unloadUnusedAssets();
}

}  // namespace GameCommonNs

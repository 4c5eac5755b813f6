#pragma once

#include <span>

#include "resource/core/asset.h"

namespace ovix::resource {

/// The handle of several assets, which completes once all of them have. It holds their handles, and stays alive while
/// any is pending. Lives in a shared_ptr. Main thread.
class UAssets final : public std::enable_shared_from_this<UAssets> {
public:
    using Callback = base::Delegate<void(const std::shared_ptr<UAssets>&)>;

    /// An empty batch is loaded.
    bool isLoaded() const { return _loaded == _assets.size(); }

    /// Requests each path from the facade, in order.
    std::shared_ptr<UAssets> AddRange(std::span<const std::string> assetPaths);

    /// The `completed` event, as that of UAsset.
    void addCompleted(Callback callback) { _callbacks.runOrAdd(isLoaded(), std::move(callback), shared_from_this()); }
    void removeCompleted(const Callback& callback) { _callbacks.remove(callback); }

private:
    void onAssetLoaded(const AssetPtr& asset);

    std::vector<AssetPtr> _assets;
    std::size_t _loaded = 0;
    CallbackQueue<const std::shared_ptr<UAssets>&> _callbacks;
};

}  // namespace ovix::resource

/*
 * Hands out built-in resources as handles and completes them at once or when the engine's request
 * ends. GetAsset looks for a live handle of the path first and creates one only if there is none.
 * In the asynchronous case the request's callback owns the handle while the handle points back
 * weakly, so the two form no ownership cycle.
 */
#include "resource/providers/builtin_asset_provider.h"

#include "common/core/loger.h"
#include "host/assets/asset_folder.h"
#include "resource/core/job_scheduler.h"
#include "resource/core/resource_manager.h"

namespace ovix::resource {

JobList BuiltinAssetProvider::EnsureBundles(const BundleInfoList&, Callback onComplete) {
    try {
        if (onComplete) onComplete();
    } catch (const std::exception& error) {
        Loger::Error("EnsureBundles exception\n{0}", error.what());
    }
    return {};
}

// The type and the hints shape a new handle only; a live one is returned as it is.
AssetPtr BuiltinAssetProvider::GetAsset(std::string_view assetPath, const base::Type* type, EAssetHints hints) {
    if (AssetPtr live = reuse(assetPath)) return live;
    ResourceManager::onAssetOpen(assetPath);
    return keep(assetPath, UBuiltinAsset::create(assetPath, type, hints));
}

std::shared_ptr<UBuiltinAsset> UBuiltinAsset::create(std::string_view assetPath, const base::Type* type,
                                                     EAssetHints hints) {
    std::shared_ptr<UBuiltinAsset> asset(new UBuiltinAsset(assetPath, type));
    // Seven characters are cut, so "Assets/ui/icon" loads as "ui/icon".
    const std::string_view loadPath = assetPath.starts_with("Assets/") ? assetPath.substr(7) : assetPath;
    if (hints == EAssetHints::Synchronized) {
        asset->_object = host::builtinResources().load(loadPath, type);
        asset->Complete();
    } else {
        const auto request = host::builtinResources().loadAsync(std::string(loadPath), type);
        // Set before the callback is registered, since OnResourceLoaded fetches the result through
        // it.
        asset->_request = request;
        request->onCompleted({asset, &UBuiltinAsset::OnResourceLoaded});
    }
    return asset;
}

void UBuiltinAsset::OnResourceLoaded() {
    const auto request = std::exchange(_request, {}).lock();
    // A handle disposed during the load is left without an object and is not completed.
    if (_disposed) return;
    if (request) _object = request->result;
    Complete();
}

std::optional<base::Bytes> UBuiltinAsset::ReadAllBytes() {
    const std::string path = _assetPath.ends_with(".bytes") ? _assetPath : _assetPath + ".bytes";
    const auto text = host::builtinResources().load<host::TextAsset>(path);
    if (!text) return std::nullopt;
    const base::ByteSpan bytes = text->bytes();
    // Copied, because the span owns nothing and `text` is let go on return.
    return base::Bytes(bytes.begin(), bytes.end());
}

void UBuiltinAsset::Dispose(bool bManaged) {
    if (std::exchange(_disposed, true)) return;
    Loger::Info("UBuiltinAsset {0} released [{1}]", _assetPath, bManaged);
    // The path is copied into the callback, as the handle may be gone when it runs.
    JobScheduler::DispatchRelease(bManaged, [assetPath = _assetPath] { ResourceManager::onAssetClose(assetPath); });
}

}  // namespace ovix::resource

#pragma once

#include "host/app/operation.h"
#include "resource/providers/local_asset_provider.h"

namespace ovix::resource {

/// Serves the engine's built-in resources, which ship inside the application. Nothing installs it by itself: code
/// that wants it calls `ResourceManager::setProvider`. Main thread.
class BuiltinAssetProvider final : public LocalAssetProvider {
public:
    /// Calls back at once; what the callback throws is logged.
    JobList EnsureBundles(const BundleInfoList& bundleInfos, Callback onComplete) override;
    std::string Find(std::string_view) override { return "builtin"; }
    /// Never null.
    AssetPtr GetAsset(std::string_view assetPath, const base::Type* type, EAssetHints hints) override;
    void Close() override {}
};

/// A built-in resource. It loads the path without its "Assets/" prefix; a missing resource completes it without an
/// object. A pending load keeps it alive.
class UBuiltinAsset final : public UAsset {
public:
    static std::shared_ptr<UBuiltinAsset> create(std::string_view assetPath, const base::Type* type, EAssetHints hints);
    ~UBuiltinAsset() override { Dispose(false); }

    using UAsset::Dispose;
    /// The built-in text asset at the full path with ".bytes", loaded now.
    std::optional<base::Bytes> ReadAllBytes() override;

private:
    UBuiltinAsset(std::string_view assetPath, const base::Type* type) : UAsset(assetPath, type) {}

    void OnResourceLoaded();
    void Dispose(bool bManaged) override;

    /// Whoever does the work owns the request, and the request owns this handle through its callback.
    std::weak_ptr<host::Request<host::Ref<host::Object>>> _request;
};

}  // namespace ovix::resource

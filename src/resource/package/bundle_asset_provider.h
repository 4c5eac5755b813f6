#pragma once

#include "host/package/asset_package.h"
#include "resource/core/asset_provider.h"
#include "resource/core/handle_cache.h"

namespace GameCommonNs {

/// The package back end behind ResourceManager: assets and scenes of the main package. What concerns bundles, the
/// manifest or downloads is not offered, and throws NotImplementedError. Main thread.
class BundleAssetProvider final : public ovix::resource::IAssetProvider {
public:
    /// Takes the main package of the package manager, when there is one.
    BundleAssetProvider();

    /// Kept, and never called: the package says itself when it is ready.
    void addCompleted(Callback callback) override { _completed.add(std::move(callback)); }
    void removeCompleted(const Callback& callback) override { _completed.remove(callback); }

    /// The package's version, or "none version".
    std::string tag() const override;
    int build() const override;

    ovix::resource::BundleInfoList GetInvalidatedBundles(ovix::resource::Manifest::BundleLoad load) override;
    ovix::resource::BundleInfoList GetInvalidatedBundles(std::string_view commitName) override;
    ovix::resource::JobList EnsureBundles(const ovix::resource::BundleInfoList& bundleInfos,
                                          Callback onComplete) override;
    ovix::resource::JobPtr EnsureBundle(const ovix::resource::BundleInfoPtr& bundleInfo) override;
    /// Always empty.
    ovix::resource::BundleInfoList GetTargetAssetsBundles(std::span<const std::string> assetPaths) override;
    std::string Find(std::string_view assetPath) override;
    void ForEachTask(const TaskVisitor& callback) override;
    ovix::resource::JobList getDownloadingJobs() override;

    ovix::resource::ScenePtr LoadScene(std::string_view assetPath) override;
    ovix::resource::ScenePtr LoadSceneAdditive(std::string_view assetPath) override;
    ovix::resource::FileSystemPtr GetFileSystem(std::string_view bundleName) override;
    ovix::resource::BundlePtr GetBundle(std::string_view bundleName) override;
    /// A failure handle for an empty path. A handle is shared only once it is loaded, so two requests during a load
    /// make two loads. Paths go to the package as they are.
    ovix::resource::AssetPtr GetAsset(std::string_view assetPath, const base::Type* type,
                                      ovix::resource::EAssetHints hints) override;

    /// Both: the package knows the path.
    bool IsAssetAvailable(std::string_view assetPath) override;
    bool IsAssetExists(std::string_view assetPath) override;
    bool IsBundleAvailable(std::string_view bundleName) override;
    void CollectAssets(std::vector<ovix::resource::AssetPtr>& assets) override;

    void Open(const ovix::resource::ResourceManagerArgs& args) override;
    /// Forgets the handles; those that are held stay usable.
    void Close() override { _assetsRef.clear(); }
    void Dump(std::vector<std::string>& assetPaths, std::vector<std::string>& bundleNames) override;

private:
    std::shared_ptr<host::package::AssetPackage> _mainPkg;
    ovix::resource::HandleCache<ovix::resource::UAsset> _assetsRef;
    base::Multicast<> _completed;
};

}  // namespace GameCommonNs

#pragma once

#include "resource/core/asset_provider.h"
#include "resource/core/handle_cache.h"

namespace ovix::resource {

/// What the built-in and the editor providers share: assets are there or not, with no bundles, downloads or manifest,
/// so every bundle counts as present. Handles are kept weakly by path and reused while alive. Main thread.
class LocalAssetProvider : public IAssetProvider {
public:
    void addCompleted(Callback callback) override { callback(); }
    void removeCompleted(const Callback&) override {}
    std::string tag() const override { return {}; }
    int build() const override { return 0; }

    BundleInfoList GetInvalidatedBundles(Manifest::BundleLoad) override { return {}; }
    BundleInfoList GetInvalidatedBundles(std::string_view) override { return {}; }
    JobPtr EnsureBundle(const BundleInfoPtr&) override { return nullptr; }
    BundleInfoList GetTargetAssetsBundles(std::span<const std::string>) override { return {}; }
    void ForEachTask(const TaskVisitor&) override {}
    JobList getDownloadingJobs() override { return {}; }

    ScenePtr LoadScene(std::string_view assetPath) override;
    ScenePtr LoadSceneAdditive(std::string_view assetPath) override;
    /// Names are paths.
    FileSystemPtr GetFileSystem(std::string_view bundleName) override;
    BundlePtr GetBundle(std::string_view) override { return nullptr; }

    /// A file exists at the path.
    bool IsAssetAvailable(std::string_view assetPath) override;
    bool IsAssetExists(std::string_view assetPath) override { return IsAssetAvailable(assetPath); }
    bool IsBundleAvailable(std::string_view) override { return true; }
    void CollectAssets(std::vector<AssetPtr>& assets) override;

    /// Tells the listener that the provider has its manifest.
    void Open(const ResourceManagerArgs& args) override;
    void Dump(std::vector<std::string>&, std::vector<std::string>&) override {}

protected:
    /// The live handle of the path, reported as an access; null, without a report, when there is none.
    AssetPtr reuse(std::string_view assetPath);
    /// Keeps the handle, in the place of a dead one.
    AssetPtr keep(std::string_view assetPath, AssetPtr asset);

    HandleCache<UAsset> _assets;

private:
    ScenePtr sceneOf(std::string_view assetPath);
};

}  // namespace ovix::resource

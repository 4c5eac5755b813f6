/*
 * Implements the scene loading, listing and handle reuse shared by providers that need no bundles.
 * A scene is built on the handle that the derived class's GetAsset returns. The cache owns
 * nothing, so a handle lives only as long as somebody else holds it.
 */
#include "resource/providers/local_asset_provider.h"

#include "base/files.h"
#include "common/core/loger.h"
#include "resource/core/resource_manager.h"

namespace ovix::resource {

ScenePtr LocalAssetProvider::sceneOf(std::string_view assetPath) {
    AssetPtr asset = GetAsset(assetPath, nullptr, EAssetHints::None);
    // GetAsset may give null, as the editor provider does for an empty path; the failure handle
    // makes sure that the scene has an asset.
    if (!asset) asset = std::make_shared<UFailureAsset>(assetPath, nullptr);
    return std::make_shared<UEditorScene>(std::move(asset));
}

ScenePtr LocalAssetProvider::LoadScene(std::string_view assetPath) { return sceneOf(assetPath)->Load(); }
ScenePtr LocalAssetProvider::LoadSceneAdditive(std::string_view assetPath) {
    return sceneOf(assetPath)->LoadAdditive();
}

FileSystemPtr LocalAssetProvider::GetFileSystem(std::string_view) { return std::make_shared<OrdinaryFileSystem>(); }

bool LocalAssetProvider::IsAssetAvailable(std::string_view assetPath) {
    return !assetPath.empty() && base::isFile(std::string(assetPath));
}

// Appends to what the list already holds. The entries are owning, so the handles stay alive while
// the caller keeps them.
void LocalAssetProvider::CollectAssets(std::vector<AssetPtr>& assets) {
    for (AssetPtr& asset : _assets.live()) assets.push_back(std::move(asset));
}

void LocalAssetProvider::Open(const ResourceManagerArgs&) {
    const auto listener = ResourceManager::GetListener();
    if (!listener) return;
    try {
        // A listener that throws is logged and does not stop the opening.
        listener->OnSetManifest();
    } catch (const std::exception& error) {
        Loger::Warning("OnSetManifest exception\n{0}", error.what());
    }
}

AssetPtr LocalAssetProvider::reuse(std::string_view assetPath) {
    AssetPtr asset = _assets.find(assetPath);
    if (asset) ResourceManager::onAssetAccess(assetPath);
    return asset;
}

AssetPtr LocalAssetProvider::keep(std::string_view assetPath, AssetPtr asset) {
    _assets.store(assetPath, asset);
    return asset;
}

}  // namespace ovix::resource

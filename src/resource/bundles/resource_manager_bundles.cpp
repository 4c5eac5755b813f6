// The facade's operations that belong to the bundle back end.
#include "resource/bundles/bundle_asset_provider.h"

namespace ovix::resource {

void ResourceManager::Initialize(const ResourceManagerArgs& args) {
    Initialize(args, std::make_shared<Talvor::BundleAssetProvider>());
}

void ResourceManager::ValidateManifest(std::vector<std::string> urls, base::Delegate<void(EValidationResult)> callback,
                                       int retry) {
    const auto provider = std::dynamic_pointer_cast<Talvor::BundleAssetProvider>(GetAssetProvider());
    if (!provider) {
        if (callback) callback(EValidationResult::Latest);
        return;
    }
    provider->ValidateManifest(std::move(urls), retry, [callback](EValidationResult result) {
        if (callback) callback(result);
    });
}

std::vector<std::string> ResourceManager::getStreamingFileList() {
    const auto provider = std::dynamic_pointer_cast<Talvor::BundleAssetProvider>(GetAssetProvider());
    return provider ? provider->getStreamingFiles() : std::vector<std::string>{};
}

}  // namespace ovix::resource

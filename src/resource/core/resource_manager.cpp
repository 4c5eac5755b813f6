#include "resource/core/resource_manager.h"

#include "base/immortal.h"
#include "host/app/frame_loop.h"
#include "resource/core/job_scheduler.h"

namespace ovix::resource {
namespace {

struct State {
    State() { host::frameLoop().shuttingDown += &ResourceManager::Close; }

    std::vector<std::string> _urls;
    std::shared_ptr<IAssetProvider> _assetProvider;
    std::shared_ptr<ILogger> _logger;
    std::shared_ptr<IAssetsAnalyzer> _analyzer;
    std::shared_ptr<IAssetProviderListener> _listener;
    std::vector<IDownloadWorker*> _allWorkers;
};

State& state() {
    static base::Immortal<State> instance;
    return *instance;
}

/// A share of the provider, since a callback inside any request may close the facade.
std::shared_ptr<IAssetProvider> provider() {
    if (!state()._assetProvider) throw base::InvalidOperationError("The resource system has not been started");
    return state()._assetProvider;
}

}  // namespace

void ResourceManager::Initialize(const ResourceManagerArgs& args, std::shared_ptr<IAssetProvider> provider) {
    base::deref(provider, "provider");
    setUrls(args.urls);
    if (!GetListener()) SetListener(std::make_shared<EmptyAssetProviderListener>());
    JobScheduler::Initialize();
    if (const auto closing = GetAssetProvider()) closing->Close();
    setProvider(provider);
    if (args.oninitialize) args.oninitialize();
    provider->Open(args);
    if (args.oncomplete) provider->addCompleted(args.oncomplete);
}

void ResourceManager::Close() {
    // The workers go first: without the scheduler, a download that ended would complete on its own thread.
    for (IDownloadWorker* worker : std::exchange(state()._allWorkers, {})) worker->Abort();
    JobScheduler::destroy();
    if (const auto closing = GetAssetProvider()) {
        closing->Close();
        setProvider(nullptr);
    }
    if (const auto analyzer = GetAnalyzer()) analyzer->End();
}

void ResourceManager::update() {
    if (const auto analyzer = GetAnalyzer()) analyzer->update();
    JobScheduler::Update();
}

bool ResourceManager::isInited() { return state()._assetProvider != nullptr; }
std::shared_ptr<IAssetProvider> ResourceManager::GetAssetProvider() { return state()._assetProvider; }
void ResourceManager::setProvider(std::shared_ptr<IAssetProvider> provider) {
    state()._assetProvider = std::move(provider);
}

std::string ResourceManager::tag() { return isInited() ? provider()->tag() : ""; }
int ResourceManager::build() { return isInited() ? provider()->build() : -1; }
const std::vector<std::string>& ResourceManager::urls() { return state()._urls; }
void ResourceManager::setUrls(std::vector<std::string> urls) { state()._urls = std::move(urls); }

std::shared_ptr<ILogger> ResourceManager::logger() {
    if (!state()._logger) SetLogger(std::make_shared<DefaultLogger>());
    return state()._logger;
}

void ResourceManager::SetLogger(std::shared_ptr<ILogger> logger) { state()._logger = std::move(logger); }
std::shared_ptr<IAssetProviderListener> ResourceManager::GetListener() { return state()._listener; }
void ResourceManager::SetListener(std::shared_ptr<IAssetProviderListener> listener) {
    state()._listener = std::move(listener);
}

std::shared_ptr<IAssetsAnalyzer> ResourceManager::GetAnalyzer() { return state()._analyzer; }
void ResourceManager::setAnalyzer(std::shared_ptr<IAssetsAnalyzer> analyzer) {
    state()._analyzer = std::move(analyzer);
}

std::string ResourceManager::NormalizedListPath(std::string_view fileName) {
    std::string path(fileName);
    if (!path.ends_with(Manifest::AssetListDataExt)) path += Manifest::AssetListDataExt;
    return path.starts_with("Assets/") ? path : "Assets/" + path;
}

void ResourceManager::onAssetOpen(std::string_view assetPath) {
    if (const auto analyzer = GetAnalyzer()) analyzer->OnAssetOpen(assetPath);
}

void ResourceManager::onAssetAccess(std::string_view assetPath) {
    if (const auto analyzer = GetAnalyzer()) analyzer->OnAssetAccess(assetPath);
}

void ResourceManager::onAssetClose(std::string_view assetPath) {
    if (const auto analyzer = GetAnalyzer()) analyzer->OnAssetClose(assetPath);
}

AssetPtr ResourceManager::load(std::string_view assetPath, const base::Type* type, EAssetHints hints,
                               AssetCallback callback) {
    AssetPtr asset = provider()->GetAsset(assetPath, type, hints);
    if (!asset) asset = std::make_shared<UFailureAsset>(assetPath, type);
    if (callback) asset->addCompleted(std::move(callback));
    return asset;
}

std::shared_ptr<UAssets> ResourceManager::LoadAssets(std::span<const std::string> assetPaths) {
    return std::make_shared<UAssets>()->AddRange(assetPaths);
}

ScenePtr ResourceManager::LoadScene(std::string_view assetPath) { return provider()->LoadScene(assetPath); }
ScenePtr ResourceManager::LoadSceneAdditive(std::string_view assetPath) {
    return provider()->LoadSceneAdditive(assetPath);
}
BundlePtr ResourceManager::LoadBundle(std::string_view bundleName) { return provider()->GetBundle(bundleName); }

FileSystemPtr ResourceManager::FindFileSystem(std::string_view assetPath) {
    const std::string bundleName = provider()->Find(assetPath);
    return bundleName.empty() ? nullptr : GetFileSystem(bundleName);
}

FileSystemPtr ResourceManager::GetFileSystem(std::string_view bundleName, IFileSystem::Callback callback) {
    const FileSystemPtr files = provider()->GetFileSystem(bundleName);
    if (callback) base::deref(files, "file system").addCompleted(std::move(callback));
    return files;
}

JobList ResourceManager::EnsureBundles(const BundleInfoList& bundleInfos, IAssetProvider::Callback onComplete) {
    return provider()->EnsureBundles(bundleInfos, std::move(onComplete));
}

JobList ResourceManager::EnsureBundles(Manifest::BundleLoad load, IAssetProvider::Callback onComplete) {
    return EnsureBundles(GetInvalidatedBundles(load), std::move(onComplete));
}

JobPtr ResourceManager::EnsureBundle(const BundleInfoPtr& bundleInfo) { return provider()->EnsureBundle(bundleInfo); }

BundleInfoList ResourceManager::GetInvalidatedBundles(Manifest::BundleLoad load) {
    return provider()->GetInvalidatedBundles(load);
}

BundleInfoList ResourceManager::GetInvalidatedBundles(std::string_view commentName) {
    return provider()->GetInvalidatedBundles(commentName);
}

BundleInfoList ResourceManager::GetTargetAssetsBundles(std::span<const std::string> assetPaths) {
    return provider()->GetTargetAssetsBundles(assetPaths);
}

void ResourceManager::ForEachTask(const IAssetProvider::TaskVisitor& callback) { provider()->ForEachTask(callback); }
JobList ResourceManager::getDownloadingJobs() { return provider()->getDownloadingJobs(); }

bool ResourceManager::IsBundleAvailable(std::string_view bundleName) {
    return provider()->IsBundleAvailable(bundleName);
}
bool ResourceManager::IsAssetAvailable(std::string_view assetPath) { return provider()->IsAssetAvailable(assetPath); }
bool ResourceManager::IsAssetExists(std::string_view assetPath) { return provider()->IsAssetExists(assetPath); }
void ResourceManager::CollectAssets(std::vector<AssetPtr>& assets) { provider()->CollectAssets(assets); }

void ResourceManager::Dump(std::vector<std::string>& assetPaths, std::vector<std::string>& bundleNames) {
    provider()->Dump(assetPaths, bundleNames);
}

std::string ResourceManager::SearchAsset(std::string_view) {
    throw base::NotImplementedError("Assets cannot be searched by name");
}

void ResourceManager::AddWorker(IDownloadWorker& worker) { state()._allWorkers.push_back(&worker); }
void ResourceManager::RemoveWorker(IDownloadWorker& worker) { std::erase(state()._allWorkers, &worker); }

}  // namespace ovix::resource

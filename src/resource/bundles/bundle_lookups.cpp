// How the bundle provider answers once it is open: paths to bundles, handles and their caches, availability, close.
#include "common/core/loger.h"
#include "resource/bundles/bundle_asset_provider.h"
#include "resource/bundles/bundle_kinds.h"

namespace ovix::resource::Talvor {

// The result is the key of both the path map and the asset cache, so lookups in either have to use
// the same transformed form.
std::string BundleAssetProvider::TransformAssetPath(std::string_view path) const {
    return _assetPathTransformer ? _assetPathTransformer(path) : std::string(path);
}

BundleInfoPtr BundleAssetProvider::GetBundleInfo(std::string_view name) const {
    const auto found = _bundlesMap.find(name);
    return found == _bundlesMap.end() ? nullptr : found->second;
}

// An empty string means that no bundle has the path; callers test for that rather than for an
// error.
std::string BundleAssetProvider::TryGetBundleNameByAssetPath(std::string_view transformedPath) const {
    const Manifest::BundleInfo* bundle = _assetPath2Bundle.find(transformedPath);
    return bundle ? bundle->name : "";
}

BundleInfoPtr BundleAssetProvider::GetAssetsBundleInfos(std::string_view assetPath) const {
    const std::string name = TryGetBundleNameByAssetPath(TransformAssetPath(assetPath));
    return name.empty() ? nullptr : GetBundleInfo(name);
}

// Bundles come out in the order of first appearance and once each: paths lying in A, B, A give A,
// B. Paths without a bundle are left out silently.
BundleInfoList BundleAssetProvider::GetTargetAssetsBundles(std::span<const std::string> assetPaths) {
    BundleInfoList bundles;
    for (const std::string& path : assetPaths)
        if (const BundleInfoPtr bundle = GetAssetsBundleInfos(path); bundle && std::ranges::count(bundles, bundle) == 0)
            bundles.push_back(bundle);
    return bundles;
}

// Looks only at the manifest's maps, so it starts no load. After close it finds nothing, which
// makes IsAssetExists false as well.
std::string BundleAssetProvider::Find(std::string_view assetPath) {
    if (_closed) return {};
    const BundleInfoPtr bundle = GetAssetsBundleInfos(assetPath);
    return bundle ? bundle->name : "";
}

bool BundleAssetProvider::IsAssetExists(std::string_view assetPath) { return !Find(assetPath).empty(); }

// Only a yes from a cached handle is final. A no may just mean that its bundle has not loaded yet,
// so the question then goes to the bundle.
bool BundleAssetProvider::IsAssetAvailable(std::string_view assetPath) {
    // A file list cannot answer for itself; its bundle's availability does.
    if (const AssetPtr asset = _assets.find(TransformAssetPath(assetPath));
        asset && !dynamic_cast<UFileListBundleAsset*>(asset.get()) && asset->isAvailable())
        return true;
    const BundleInfoPtr bundle = GetAssetsBundleInfos(assetPath);
    return bundle && IsBundleAvailable(*bundle);
}

bool BundleAssetProvider::IsBundleAvailable(std::string_view bundleName) {
    const BundleInfoPtr bundle = GetBundleInfo(bundleName);
    return bundle && IsBundleAvailable(*bundle);
}

AssetPtr BundleAssetProvider::GetAsset(std::string_view assetPath, const base::Type* type, EAssetHints hints) {
    return GetAsset(assetPath, true, type, hints);
}

// Handles are cached by transformed path alone: type, concrete and hints shape a handle when it is
// made and are not compared on a hit. The handle itself, and the notices to ResourceManager, get
// the path as the caller gave it.
AssetPtr BundleAssetProvider::GetAsset(std::string_view assetPath, bool concrete, const base::Type* type,
                                       EAssetHints hints) {
    if (_closed) return nullptr;
    // Without a transformer the path is the key, and a cache hit allocates nothing.
    std::string transformed;
    std::string_view key = assetPath;
    // The key is a view, so the string behind it has to live to the end of the method; that is why
    // it is declared outside this branch.
    if (_assetPathTransformer) key = transformed = _assetPathTransformer(assetPath);
    if (AssetPtr cached = _assets.find(key)) {
        ResourceManager::onAssetAccess(assetPath);
        return cached;
    }
    AssetPtr asset;
    if (const std::string name = TryGetBundleNameByAssetPath(key); !name.empty()) {
        if (const BundlePtr bundle = GetBundle(GetBundleInfo(name), hints, true)) {
            // Held while the handle is made, so that a bundle that nobody else holds is not released under it.
            bundle->AddRef();
            // Gives the reference back on leaving the block, by an exception too. A handle that
            // was made has taken its own reference by then.
            struct Hold {
                UBundle& bundle;
                ~Hold() { bundle.RemoveRef(); }
            } hold{*bundle};
            // Paired with the onAssetClose that the handle's Dispose sends for the same path.
            ResourceManager::onAssetOpen(assetPath);
            asset = bundle->CreateAsset(assetPath, type, concrete, hints);
            if (asset) _assets.store(key, asset);
        }
    }
    // Failures are stored under the same key, so a repeated request can be answered from the cache
    // without another search or warning.
    if (!asset) {
        Loger::Warning("GetAsset failed:{0}", assetPath);
        asset = std::make_shared<UFailureAsset>(assetPath, type);
        _assets.store(key, asset);
    }
    return asset;
}

// Asks for a handle that loads no object, since a scene needs only its bundle. The handle is null
// only when the provider is closed; an unknown path yields a UFailureAsset, which is passed on to
// the scene.
ScenePtr BundleAssetProvider::LoadScene(std::string_view assetPath) {
    const AssetPtr asset = GetAsset(assetPath, false, nullptr, EAssetHints::None);
    return asset ? std::make_shared<UScene>(asset)->Load() : nullptr;
}

ScenePtr BundleAssetProvider::LoadSceneAdditive(std::string_view assetPath) {
    const AssetPtr asset = GetAsset(assetPath, false, nullptr, EAssetHints::None);
    return asset ? std::make_shared<UScene>(asset)->LoadAdditive() : nullptr;
}

BundlePtr BundleAssetProvider::GetBundle(std::string_view bundleName) {
    return GetBundle(GetBundleInfo(bundleName), EAssetHints::None, true);
}

// Finds the bundle or makes it, registers it, attaches its dependencies and starts its load, in
// that order. The result may still be loading. With addDep false the dependencies are left to the
// caller, which is how AddDependencies_ avoids a recursion.
BundlePtr BundleAssetProvider::GetBundle(const BundleInfoPtr& info, EAssetHints hints, bool addDep) {
    if (_closed || !info) return nullptr;
    const bool synchronized = (static_cast<int>(hints) & static_cast<int>(EAssetHints::Synchronized)) != 0;
    if (const BundlePtr* found = _bundles.find(info->name)) {
        // Copied out of the map, because AddDependencies_ calls back into this method and can
        // insert entries while the bundle is in use.
        const BundlePtr bundle = *found;
        // One made as a dependency gets its own at its first request.
        if (addDep && !_withDependencies.contains(info->name)) {
            _withDependencies.insert(info->name);
            AddDependencies_(bundle, hints, info->dependencies);
        }
        if (synchronized && !bundle->IsLoaded()) bundle->LoadSync();
        return bundle;
    }
    BundlePtr bundle;
    switch (info->type) {
        case Manifest::BundleType::AssetBundle:
            bundle = std::make_shared<UAssetBundleBundle>(info, hints, weak_from_this());
            break;
        case Manifest::BundleType::ZipArchive:
            bundle = std::make_shared<UZipArchiveBundle>(info, weak_from_this());
            break;
        case Manifest::BundleType::FileList: bundle = std::make_shared<UFileListBundle>(info, weak_from_this()); break;
        default: return nullptr;
    }
    // Registered before its dependencies are walked, so that a chain leading back to this name
    // finds this object instead of making a second one.
    _bundles[info->name] = bundle;
    if (addDep) {
        _withDependencies.insert(info->name);
        AddDependencies_(bundle, hints, info->dependencies);
    }
    // Nothing is started when a download job for the name exists. Otherwise the local file is
    // tried, and a download begins only if that returns false.
    if (!FindDownloadJob_(info->name) && !LoadBundleFile(*bundle)) DownloadBundleFile(info, hints, {});
    return bundle;
}

// Follows _attached from the first bundle to see whether it reaches the second, directly or
// through others. With A holding B and B holding C, holds(A, C) takes up A, then B, and finds C in
// B's list.
bool BundleAssetProvider::holds(const UBundle& bundle, const UBundle& dependency) const {
    std::vector<std::string> pending{bundle.name()};
    std::set<std::string, std::less<>> seen;
    while (!pending.empty()) {
        const std::string name = std::move(pending.back());
        pending.pop_back();
        // Shared dependencies are reached by several routes; each name is expanded once, which
        // also ends the walk if the lists form a ring.
        if (!seen.insert(name).second) continue;
        const auto found = _attached.find(name);
        if (found == _attached.end()) continue;
        for (const std::string& held : found->second) {
            if (held == dependency.name()) return true;
            pending.push_back(held);
        }
    }
    return false;
}

// Attaches the whole tree to the one bundle, not each dependency to its direct owner. If A lists B
// and B lists C, both B and C are added to A, and _attached for A reads B, C. A dependency that is
// null, holds the bundle already or is refused by AddDependency is not descended into.
void BundleAssetProvider::AddDependencies_(const BundlePtr& bundle, EAssetHints hints,
                                           const std::vector<std::string>& names) {
    // Depth first, as a recursion would go, but on a stack of our own: a manifest's chains can be as long as it likes.
    struct Level {
        BundleInfoPtr owner;  ///< Keeps the list alive.
        const std::vector<std::string>* names;
        std::size_t next = 0;
    };
    std::vector<Level> levels{{nullptr, &names}};
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.names->size()) {
            levels.pop_back();
            continue;
        }
        // The position advances before a deeper level is pushed: push_back may move the levels and
        // leave the reference to this one dangling. The name lies in the manifest's list, not on
        // the stack, and is not affected.
        const std::string& name = (*level.names)[level.next++];
        const BundlePtr dependency = GetBundle(GetBundleInfo(name), hints, false);
        // A dependency that holds the bundle already would make the two own each other.
        if (!dependency || holds(*dependency, *bundle)) continue;
        if (!bundle->AddDependency(dependency)) continue;
        _attached[bundle->name()].push_back(dependency->name());
        BundleInfoPtr info = dependency->bundleInfo();
        // Taken before info is moved from. The move passes on ownership only, so the list stays
        // where it is.
        const std::vector<std::string>* own = &info->dependencies;
        levels.push_back({std::move(info), own});
    }
}

// Answers from the cache first. An unknown bundle or one that is not a zip gets a
// FailureFileSystem, which is cached too, so null comes back only after close.
FileSystemPtr BundleAssetProvider::GetFileSystem(std::string_view bundleName) {
    if (_closed) return nullptr;
    if (FileSystemPtr cached = _fileSystems.find(bundleName)) return cached;
    if (const BundlePtr bundle = GetBundle(GetBundleInfo(bundleName), EAssetHints::None, true)) {
        // Keeps the bundle from being released while its file system is made. ZipFileSystem takes
        // its own reference, so this one can go right after.
        bundle->AddRef();
        FileSystemPtr files;
        if (const auto zip = std::dynamic_pointer_cast<UZipArchiveBundle>(bundle)) {
            files = ZipFileSystem::create(zip);
            _fileSystems.store(bundleName, files);
        } else {
            Loger::Error("bundle {0} ({1}) type error.", bundleName, base::dottedName(typeid(*bundle)));
        }
        bundle->RemoveRef();
        if (files) return files;
    }
    const auto failure = std::make_shared<FailureFileSystem>(bundleName);
    _fileSystems.store(bundleName, failure);
    return failure;
}

// Called from a bundle's OnRelease. The name may by then belong to a newer bundle, so the entries
// go only if the map still points to this very object. Clearing _withDependencies lets a bundle
// made later under the name get its dependencies again.
void BundleAssetProvider::Unload(const UBundle& bundle) {
    if (const BundlePtr* found = _bundles.find(bundle.name()); found && found->get() == &bundle) {
        _bundles.erase(bundle.name());
        _attached.erase(bundle.name());
        _withDependencies.erase(bundle.name());
    }
}

void BundleAssetProvider::CollectAssets(std::vector<AssetPtr>& assets) {
    for (AssetPtr& asset : _assets.live()) assets.push_back(std::move(asset));
}

// Appends to both lists without clearing them. Assets come from the live handles in the cache,
// bundles from the registered names, loaded or not.
void BundleAssetProvider::Dump(std::vector<std::string>& assetPaths, std::vector<std::string>& bundleNames) {
    for (const AssetPtr& asset : _assets.live()) assetPaths.push_back(asset->assetPath());
    for (const auto& [name, bundle] : _bundles) bundleNames.push_back(name);
}

}  // namespace ovix::resource::Talvor

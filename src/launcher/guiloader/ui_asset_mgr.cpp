/*
 * Shares GUI files by path and ties toolkit packages to the assets that describe them. loadUIAsset
 * finds or creates the asset, starts its resource load and queues callbacks, which
 * notifyLoadFinished runs on completion. The map holds weak references, so the holders decide how
 * long an asset lives, and its destructor comes back to remove the entry. ActionHelper is the
 * toolkit's side: it adds packages and lists what else they need.
 */
#include "launcher/guiloader/ui_asset_mgr.h"

#include "base/type_builder.h"
#include "common/core/job_dispatcher.h"
#include "host/app/log.h"
#include "host/assets/asset.h"
#include "host/gui/package.h"
#include "resource/core/resource_manager.h"

namespace GuiExt {

UIAsset::~UIAsset() {
    UIAssetMgr::Instance().removeUIAsset(this);
    // The release works on copies of the strings, because this object is gone by the time a queued
    // job runs. Whether a newer asset holds the package is checked only then.
    if (!_disposed) ovix::JobDispatcher::DispatchMain(packageRelease());
}

void UIAsset::notifyLoadFinished() {
    // Moved out first, so a callback that queues another one does not disturb this loop.
    const auto callbacks = std::move(loadFinished);
    loadFinished.clear();
    // Keeps the asset alive through the loop, even if a callback drops the last outside reference.
    const auto self = shared_from_this();
    for (const Callback& callback : callbacks)
        if (callback) callback(self);
}

void UIAsset::dispose() {
    // The flag must be set before the release runs: holdsPackage skips disposed assets, and this
    // one would otherwise count as a holder of its own package.
    if (std::exchange(_disposed, true)) return;
    packageRelease()();
}

void UIAsset::PackageRelease::operator()() const {
    if (typeName != "pkg" || packPath.empty() || !host::gui::Package::getByName(packname)) return;
    // This takes the manager's lock, which is not recursive, so a release must not run while that
    // lock is held.
    if (UIAssetMgr::Instance().holdsPackage(packname)) return;
    host::gui::Package::removePackage(packname);
}

std::shared_ptr<UIAsset> UIAssetMgr::getUIAsset(const std::string& file, bool autoCreate) {
    std::lock_guard lock(_lock);
    Entry* entry = _dicAssets.find(file);
    if (entry)
        if (auto asset = entry->asset.lock()) return asset;
    if (!autoCreate) return nullptr;
    auto asset = std::make_shared<UIAsset>();
    asset->assetPath = file;
    // This also replaces a dead entry. If the old asset's destructor reaches removeUIAsset later,
    // the stored address differs and the new entry stays.
    _dicAssets[file] = Entry{asset, asset.get()};
    return asset;
}

std::shared_ptr<UIAsset> UIAssetMgr::loadUIAsset(const std::string& assetPath, const std::string& packPath,
                                                 const base::Type* type, const std::string& typeName,
                                                 const std::string& pkgName, UIAsset::Callback cb) {
    const std::shared_ptr<UIAsset> asset = getUIAsset(assetPath, true);
    // While the handle is alive, the type and names of the first request stand, and those of later
    // callers are ignored.
    if (asset->assetRef && asset->assetRef->isAlive()) {
        // A completed load answers at once, also when it failed; only a load under way makes the caller wait.
        if (asset->assetRef->isLoaded()) {
            if (cb) cb(asset);
        } else
            asset->loadFinished.push_back(std::move(cb));
        return asset;
    }
    asset->typeName = typeName;
    asset->packname = pkgName;
    asset->assetPath = assetPath;
    asset->packPath = packPath;
    // Queued before the load starts, because addCompleted may answer at once. An empty callback
    // may be queued too, since notifyLoadFinished skips it.
    asset->loadFinished.push_back(std::move(cb));
    // The asset owns the handle and the handle holds the completion, so a strong reference here
    // would keep the asset alive through its own load.
    const std::weak_ptr<UIAsset> weak = asset;
    asset->assetRef = ovix::resource::ResourceManager::LoadAsset(assetPath, type, {});
    asset->assetRef->addCompleted([weak](const ovix::resource::AssetPtr&) {
        if (const auto alive = weak.lock()) alive->notifyLoadFinished();
    });
    return asset;
}

void UIAssetMgr::removeUIAsset(const UIAsset* asset) {
    if (!asset) return;
    std::lock_guard lock(_lock);
    // assetPath is the map key, so it must not change while the asset is registered.
    const Entry* entry = _dicAssets.find(asset->assetPath);
    if (entry && (entry->address == asset || entry->asset.expired())) _dicAssets.erase(asset->assetPath);
}

// Returns strong references taken under the lock, for use after it is released. If the other
// holders let go meanwhile, the asset dies with the caller's list, when its destructor can take
// the lock again.
std::vector<std::shared_ptr<UIAsset>> UIAssetMgr::liveAssets() {
    std::lock_guard lock(_lock);
    std::vector<std::shared_ptr<UIAsset>> live;
    for (const auto& [path, entry] : _dicAssets)
        if (auto asset = entry.asset.lock()) live.push_back(std::move(asset));
    return live;
}

bool UIAssetMgr::holdsPackage(const std::string& packname) {
    return std::ranges::any_of(liveAssets(), [&](const std::shared_ptr<UIAsset>& asset) {
        return !asset->disposed() && asset->typeName == "pkg" && asset->packname == packname;
    });
}

void UIAssetMgr::removeAll() {
    // The assets die outside the lock, since their destructors come back to the map.
    const auto live = liveAssets();
    // With two assets of one package, the first dispose leaves the package because the second
    // still holds it, and the second removes it.
    for (const auto& asset : live) {
        host::logWarning("未能成功释放UIAsset:" + asset->assetPath);
        if (!asset->disposed()) {
            asset->dispose();
        }
    }
    if (!live.empty()) host::logWarning("有未正常释放UI资源:UIAssetMgr._dicAssets:" + std::to_string(live.size()));
    // The guard is declared after `live`, so it unlocks before the list lets go of the assets.
    std::lock_guard lock(_lock);
    _dicAssets.clear();
}

void UIAssetMgr::clearAllRefInfo() {
    // Only the handles go, while assets and entries stay. The next loadUIAsset for such a path
    // finds no handle and starts a new load.
    for (const auto& asset : liveAssets()) asset->clearRefInfo();
}

void ActionHelper::Add(base::Multicast<>& buttonClickedEvent, std::function<void()> action) {
    buttonClickedEvent.add(base::Delegate<void()>(std::move(action)));
}

host::Ref<host::Object> ActionHelper::LoadResource(const std::string& name, const std::string& extension,
                                                   const base::Type& type,
                                                   host::gui::Package::DestroyMethod& destroyMethod) {
    // Set before the callback is looked at, so the toolkit has its answer even when null is
    // returned.
    destroyMethod = host::gui::Package::DestroyMethod::None;
    return s_cb ? s_cb(name, extension, &type) : nullptr;
}

std::shared_ptr<host::gui::Package> ActionHelper::addGuiPackage(const std::string& strPath) {
    return host::gui::Package::addPackage(strPath, &ActionHelper::LoadResource);
}

std::vector<ActionHelper::UIPackItemInfo> ActionHelper::addPackageEx(const std::string& strPath) {
    std::vector<UIPackItemInfo> infos;
    const auto package = addGuiPackage(strPath);
    if (!package) return infos;
    // Dependencies carry name and id, atlases only their file name.
    // PackageLoader::parseDependencies tells them apart by nType.
    for (const auto& dependency : package->dependencies())
        infos.push_back({.fileName = dependency.name, .id = dependency.id, .nType = 1});
    for (const auto& item : package->items())
        if (item.type == host::gui::Package::ItemType::Atlas && !item.file.empty())
            infos.push_back({.fileName = item.file, .nType = 2});
    return infos;
}

}  // namespace GuiExt

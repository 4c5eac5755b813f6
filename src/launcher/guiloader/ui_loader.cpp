/*
 * Loads a GUI package together with its atlases and the packages it depends on, one file at a
 * time. preLoadFile starts a loader, and loadStep then runs once for its own file and once more
 * after each child that had to be waited for, until finishedPreLoad calls everybody back. A
 * package learns its children only from its own description, so that file comes first. UILoaderMgr
 * lets packages share loaders by name without owning them.
 */
#include "launcher/guiloader/ui_loader.h"

#include "base/format.h"
#include "base/type_builder.h"
#include "common/core/job_dispatcher.h"
#include "host/app/log.h"
#include "host/assets/asset.h"
#include "host/gfx/texture.h"

namespace GuiExt {

UILoader::~UILoader() {
    // The lists die with the loader; only the registry entry needs removing.
    UILoaderMgr::Instance().releaseUILoader(this);
}

void UILoader::preLoadFile(Callback callback) {
    switch (_loadState) {
        // A request that comes while the own file is loading joins the queue. Once that file is
        // in, the state is loaded and a request is answered at once, even if children are still on
        // their way.
        case ELoadState::ELS_Loading: _delayedCallbacks.push_back(std::move(callback)); break;
        case ELoadState::ELS_Loaded:
            if (callback) callback();
            break;
        case ELoadState::ELS_Init:
            _loadState = ELoadState::ELS_Loading;
            loadStep(std::move(callback));
            break;
    }
}

void UILoader::loadStep(Callback callback) {
    const auto self = shared_from_this();
    // The continuation holds the loader, so it stays alive while a file or child that will call
    // back is loading.
    const Callback next = [self, callback] { self->loadStep(callback); };
    if (!_loadSelf) {
        // Set before the call, since preLoadSelf may run `next` at once and come back here.
        _loadSelf = true;
        preLoadSelf(next);
        return;
    }
    while (!_needLoadList.empty()) {
        std::shared_ptr<UILoader> child = std::move(_needLoadList.front());
        _needLoadList.erase(_needLoadList.begin());
        // The child changes lists before it loads, so a return to this loop goes on with the next
        // one. With children a and b, where a is loaded, a is passed over, b is started, and its
        // completion finds the list empty and finishes.
        _loadsList.push_back(child);
        // This also ends cycles: if A needs B and B needs A, A's own file is in by the time B
        // looks, so B does not wait for A and both finish.
        if (!child->isLoaded()) {
            child->preLoadFile(next);
            return;
        }
    }
    finishedPreLoad(callback);
}

void UILoader::preLoadSelf(Callback callback) {
    // The base loader has no file of its own, so it counts as loaded at once and goes on to its
    // children.
    setLoaded();
    if (callback) callback();
}

void UILoader::finishedPreLoad(Callback callback) {
    setLoaded();
    // Requests made from these callbacks find the state loaded and run at once, so none is added
    // to the emptied queue. Those who waited are told before the caller that started the load.
    const auto delayed = std::move(_delayedCallbacks);
    _delayedCallbacks.clear();
    for (const Callback& each : delayed)
        if (each) each();
    if (callback) callback();
}

// The load state stays, so a loader that was loaded does not fetch its files again on a later
// preLoadFile.
void UILoader::clear() {
    _needLoadList.clear();
    _loadsList.clear();
    _assets.clear();
}

void UILoader::dispose() {
    if (std::exchange(_disposed, true)) return;
    // Moved out first: a child that dies here comes back to the registry.
    auto needLoad = std::move(_needLoadList);
    auto loads = std::move(_loadsList);
    auto assets = std::move(_assets);
    clear();
}

void UILoader::Dispose() { disposeImpl(); }

void UILoader::disposeImpl() {
    // The name is free at once, so a new loader can take it while the rest waits for the main
    // thread.
    UILoaderMgr::Instance().releaseUILoader(this);
    // The job holds the loader until dispose has run. This needs a shared owner, so it cannot be
    // called from the destructor.
    ovix::JobDispatcher::DispatchMain([self = shared_from_this()] { self->dispose(); });
}

bool UILoader::checkCircularError(std::vector<const UILoader*>&, std::string&) { return false; }

void UILoader::printDebugInfo() {
    std::vector<const UILoader*> loaders;
    std::string debugInfo;
    if (!checkCircularError(loaders, debugInfo)) return;
    host::logWarning("------------------- pkg begin -----------------------");
    host::logWarning("base pkg name:" + pkgName);
    host::logWarning(debugInfo);
    host::logWarning("------------------- pkg end -----------------------");
}

bool PackageLoader::checkCircularError(std::vector<const UILoader*>& loaders, std::string&) {
    if (std::ranges::find(loaders, this) != loaders.end()) return true;
    loaders.push_back(this);
    return false;
}

void PackageLoader::preLoadSelf(Callback callback) {
    const std::weak_ptr<UILoader> weak = weak_from_this();
    // If the asset has already completed, the lambda runs before push_back, so nothing in it may
    // count on finding the asset in _assets.
    _assets.push_back(UIAssetMgr::Instance().loadUIAsset(
        url, packPath, type, typeName, pkgName, [weak, callback](const std::shared_ptr<UIAsset>&) {
            const auto self = std::static_pointer_cast<PackageLoader>(weak.lock());
            if (!self) return;
            // Must come before the callback, which leads back to loadStep and its list of
            // children. If the package cannot be added, the list stays empty and the loader still
            // finishes.
            self->parseDependencies();
            self->setLoaded();
            if (callback) callback();
        }));
}

void PackageLoader::parseDependencies() {
    if (packPath.empty() || typeName != "pkg") return;
    UILoaderMgr& registry = UILoaderMgr::Instance();
    for (const ActionHelper::UIPackItemInfo& info : ActionHelper::addPackageEx(packPath)) {
        if (info.nType == 1 && onlyLoadTexture) continue;
        if (info.nType != 1 && info.nType != 2) continue;
        // A registered loader is shared rather than made twice, for instance when two packages
        // need the same third one.
        if (const auto existing = registry.getLoader(info.fileName)) {
            if (std::dynamic_pointer_cast<GuiLoader>(existing)) addLoader(existing);
            continue;
        }
        std::shared_ptr<GuiLoader> loader;
        if (info.nType == 2) {
            loader = std::make_shared<TextureLoader>();
            loader->url = loader->packPath = info.fileName;
            loader->typeName = "img";
            loader->type = &base::typeOf<host::gfx::Texture>();
        } else {
            // For a dependency named "common" the description is
            // "Assets/data/ui/common_gui.bytes", and the loader is registered as "common". An
            // atlas keeps its file name as both path and key.
            auto package = std::make_shared<PackageLoader>();
            package->packPath = "Assets/data/ui/" + info.fileName;
            package->url = package->packPath + "_gui.bytes";
            package->typeName = "pkg";
            package->type = &base::typeOf<host::TextAsset>();
            loader = std::move(package);
        }
        loader->pkgName = info.fileName;
        // pkgName has to be set by now, as it is the key. Registering before the child loads lets
        // a package further down find it instead of making another.
        registry.addLoader(loader);
        if (info.nType == 1) host::logWarning(base::format("{0} UI包依赖于 {1}包", pkgName, loader->url));
        addLoader(std::move(loader));
    }
}

void PackageLoader::finishedPreLoad(Callback callback) {
    // Runs after the children and before any waiting callback, so the package is added by the time
    // they are told. If parseDependencies has added it, the call gives the package already held.
    if (!packPath.empty()) ActionHelper::addGuiPackage(packPath);
    UILoader::finishedPreLoad(std::move(callback));
}

void TextureLoader::preLoadSelf(Callback callback) {
    const std::weak_ptr<UILoader> weak = weak_from_this();
    _assets.push_back(UIAssetMgr::Instance().loadUIAsset(url, packPath, type, typeName, pkgName,
                                                         [weak, callback](const std::shared_ptr<UIAsset>&) {
                                                             const auto self = weak.lock();
                                                             if (!self) return;
                                                             // The cast is needed because a protected member of
                                                             // the base can be reached only through the derived
                                                             // type. A failed load also counts as loaded, so a
                                                             // missing atlas does not hold up its package.
                                                             static_cast<TextureLoader&>(*self).setLoaded();
                                                             if (callback) callback();
                                                         }));
}

std::shared_ptr<UILoader> UILoaderMgr::getLoader(const std::string& pkgName) {
    std::lock_guard lock(_lock);
    const Entry* entry = _dicLoaders.find(pkgName);
    // A dead entry gives null like a missing one, so the caller makes a new loader and addLoader
    // overwrites the entry.
    return entry ? entry->loader.lock() : nullptr;
}

void UILoaderMgr::addLoader(const std::shared_ptr<UILoader>& loader) {
    if (!loader) return;
    std::lock_guard lock(_lock);
    // This replaces any loader of the same name. The older one leaves the new entry alone when it
    // is released, as the address differs.
    _dicLoaders[loader->pkgName] = Entry{loader, loader.get()};
}

void UILoaderMgr::releaseUILoader(const UILoader* loader) {
    if (!loader) return;
    // Destructors come through here and the mutex is not recursive, so no loader may die while the
    // lock is held.
    std::lock_guard lock(_lock);
    const Entry* entry = _dicLoaders.find(loader->pkgName);
    if (entry && (entry->address == loader || entry->loader.expired())) _dicLoaders.erase(loader->pkgName);
}

std::vector<std::shared_ptr<UILoader>> UILoaderMgr::liveLoaders() {
    std::lock_guard lock(_lock);
    std::vector<std::shared_ptr<UILoader>> live;
    for (const auto& [name, entry] : _dicLoaders)
        if (auto loader = entry.loader.lock()) live.push_back(std::move(loader));
    return live;
}

void UILoaderMgr::removeAll() {
    // The list keeps the loaders alive past the locked block below. They are only reported and
    // forgotten, not disposed, and their holders keep them.
    const auto live = liveLoaders();
    for (const auto& loader : live) host::logInfo("未能成功释放UILoader:" + loader->pkgName);
    {
        std::lock_guard lock(_lock);
        _dicLoaders.clear();
    }
    if (!live.empty()) host::logWarning("有未正常释放UI资源:UILoaderMgr:_dicLoaders:" + std::to_string(live.size()));
}

void UILoaderMgr::clearAllRefInfo() {
    // The list holds each loader, so a child that its parent has just dropped is still there when
    // its own turn comes.
    for (const auto& loader : liveLoaders()) loader->clear();
}

}  // namespace GuiExt

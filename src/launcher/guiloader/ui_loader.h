#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "common/core/singleton.h"
#include "launcher/guiloader/ui_asset_mgr.h"

namespace GuiExt {

/// Brings a GUI file in, and before it reports done, its children one after another, each with its own children. A
/// loader owns its children and its assets. Packages that need each other own each other in a cycle: `Dispose` and
/// `clear` break it. Main thread, apart from the destructor.
class UILoader : public std::enable_shared_from_this<UILoader> {
public:
    enum class ELoadState { ELS_Init = 0, ELS_Loading = 1, ELS_Loaded = 2 };
    using Callback = std::function<void()>;

    std::string pkgName;  ///< Its key in `UILoaderMgr`.

    virtual ~UILoader();

    void addLoader(std::shared_ptr<UILoader> loader) { _needLoadList.push_back(std::move(loader)); }
    ELoadState loadState() const { return _loadState; }
    /// Its own file is in; its children may still be loading.
    bool isLoaded() const { return _loadState == ELoadState::ELS_Loaded; }
    /// Loading: `callback` waits for the end. Loaded: it runs now. Otherwise the load starts.
    void preLoadFile(Callback callback);

    virtual void Dispose();
    virtual void clear();
    virtual void printDebugInfo();
    /// True when `loaders` already holds this package loader; otherwise it joins them.
    virtual bool checkCircularError(std::vector<const UILoader*>& loaders, std::string& debugInfo);

    const std::vector<std::shared_ptr<UILoader>>& loads() const { return _loadsList; }
    const std::vector<std::shared_ptr<UIAsset>>& assets() const { return _assets; }

protected:
    virtual void disposeImpl();
    virtual void preLoadSelf(Callback callback);
    virtual void finishedPreLoad(Callback callback);
    void dispose();
    void loadStep(Callback callback);
    void setLoaded() { _loadState = ELoadState::ELS_Loaded; }

    std::vector<std::shared_ptr<UILoader>> _needLoadList, _loadsList;
    std::vector<std::shared_ptr<UIAsset>> _assets;

private:
    bool _loadSelf = false;
    ELoadState _loadState = ELoadState::ELS_Init;
    bool _disposed = false;
    std::vector<Callback> _delayedCallbacks;
};

/// A loader of one file of its own.
class GuiLoader : public UILoader {
public:
    std::string url;  ///< The asset path of its file.
    std::string packPath;
    const base::Type* type = nullptr;
    std::string typeName;
};

/// A package description, with its atlases and the packages that it needs.
class PackageLoader : public GuiLoader {
public:
    bool onlyLoadTexture = false;  ///< Atlases only, no dependency packages.

    bool checkCircularError(std::vector<const UILoader*>& loaders, std::string& debugInfo) override;

protected:
    void preLoadSelf(Callback callback) override;
    void finishedPreLoad(Callback callback) override;

private:
    void parseDependencies();
};

/// An atlas texture.
class TextureLoader : public GuiLoader {
protected:
    void preLoadSelf(Callback callback) override;
};

/// The loaders by package name. It never keeps one alive. Any thread may remove entries; the rest is main thread.
class UILoaderMgr : public ovix::common::Singleton<UILoaderMgr> {
public:
    std::shared_ptr<UILoader> getLoader(const std::string& pkgName);
    void addLoader(const std::shared_ptr<UILoader>& loader);
    /// Only an entry that is dead or that names this loader goes.
    void releaseUILoader(const UILoader* loader);
    void removeAll();
    void clearAllRefInfo();
    void printDebugInfo() {}

private:
    struct Entry {
        std::weak_ptr<UILoader> loader;
        const UILoader* address = nullptr;
    };
    std::vector<std::shared_ptr<UILoader>> liveLoaders();

    std::mutex _lock;
    base::OrderedMap<std::string, Entry> _dicLoaders;
};

}  // namespace GuiExt

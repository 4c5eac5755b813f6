#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/ordered_map.h"
#include "common/core/singleton.h"
#include "host/gui/package.h"
#include "host/scene/object.h"

namespace base {
class Type;
}
namespace ovix::resource {
class UAsset;
}

namespace GuiExt {

/// One GUI file in use: its resource handle, held as long as somebody holds this. When the last holder lets go, the
/// cache entry goes, and a package description takes its toolkit package with it, unless a newer asset of the same
/// path holds that package by then. Main thread, apart from the destructor.
class UIAsset : public std::enable_shared_from_this<UIAsset> {
public:
    using Callback = std::function<void(const std::shared_ptr<UIAsset>&)>;

    std::vector<Callback> loadFinished;  ///< Run once, at completion, then dropped.
    std::shared_ptr<ovix::resource::UAsset> assetRef;
    std::string packname;  ///< The toolkit package of a description.
    std::string typeName;  ///< "pkg", "img" or "fnt".
    std::string assetPath, packPath;

    ~UIAsset();

    void notifyLoadFinished();
    /// Removes the toolkit package once.
    void dispose();
    void clearRefInfo() { assetRef = nullptr; }
    bool disposed() const { return _disposed; }

    /// What `dispose` and the destructor remove: a description's package, unless a live asset holds it.
    struct PackageRelease {
        std::string typeName, packPath, packname;
        void operator()() const;
    };
    PackageRelease packageRelease() const { return {typeName, packPath, packname}; }

private:
    bool _disposed = false;
};

/// The cache of GUI assets by path. It never keeps one alive: a path's resource request is shared by everybody who
/// asks while its asset lives. Any thread may remove entries; the rest is main thread.
class UIAssetMgr : public ovix::common::Singleton<UIAssetMgr> {
public:
    /// The live asset of the path; with `autoCreate`, a new one in place of none or a dead one.
    std::shared_ptr<UIAsset> getUIAsset(const std::string& file, bool autoCreate);
    /// Starts the load once per live asset. `cb` runs when the load completes, or at once when it has completed,
    /// with or without an object.
    std::shared_ptr<UIAsset> loadUIAsset(const std::string& assetPath, const std::string& packPath,
                                         const base::Type* type, const std::string& typeName,
                                         const std::string& pkgName, UIAsset::Callback cb);
    /// Only an entry that is dead or that names this asset goes; a newer asset of the same path stays.
    void removeUIAsset(const UIAsset* asset);
    /// Warns of each asset still alive, removes its package, and forgets all.
    void removeAll();
    void clearAllRefInfo();
    /// A description of a live asset holds the package.
    bool holdsPackage(const std::string& packname);

private:
    struct Entry {
        std::weak_ptr<UIAsset> asset;
        const UIAsset* address = nullptr;  ///< A dying asset cannot lock its own entry, so it is known by address.
    };
    std::vector<std::shared_ptr<UIAsset>> liveAssets();

    std::mutex _lock;
    base::OrderedMap<std::string, Entry> _dicAssets;
};

/// Connects the toolkit to the GUI files: it reads package descriptions through the resource callback that
/// `UIAssetMgrBridge.initUI` sets. Main thread.
class ActionHelper {
public:
    using ResourceCallback = std::function<host::Ref<host::Object>(
        const std::string& name, const std::string& extension, const base::Type* type)>;
    static inline ResourceCallback s_cb;

    struct UIPackItemInfo {
        std::string fileName, id;
        int nType = 0;  ///< 1 a dependency package, 2 an atlas file.
    };

    /// Makes a click on an engine UI button run `action`.
    static void Add(base::Multicast<>& buttonClickedEvent, std::function<void()> action);
    /// Adds the package at `strPath`, which reads its description "<strPath>_gui.bytes" and later its atlases
    /// through `LoadResource`. A path added before gives the package held. Null when the description is not to be
    /// had.
    static std::shared_ptr<host::gui::Package> addGuiPackage(const std::string& strPath);
    /// The dependencies of the package, then its atlas files; empty when it cannot be added.
    static std::vector<UIPackItemInfo> addPackageEx(const std::string& strPath);
    /// The object of `s_cb`, or null without one. The resource system owns it, so the toolkit is told to leave it.
    static host::Ref<host::Object> LoadResource(const std::string& name, const std::string& extension,
                                                const base::Type& type,
                                                host::gui::Package::DestroyMethod& destroyMethod);
};

}  // namespace GuiExt

#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/delegate.h"
#include "base/ordered_map.h"
#include "host/modules/module_digests.h"

namespace GameRuntime {

/// Loads the hot-update modules from the resource package, checks them against the signed digest list, registers the
/// metadata modules, loads the main module and calls its entry. Nothing runs from bytes that did not match. Main
/// thread.
class HotUpdateEntrance : public std::enable_shared_from_this<HotUpdateEntrance> {
public:
    using Callback = base::Delegate<void()>;

    static constexpr const char* hotfix_dll = "mainhot.dll";
    /// Of the metadata modules, in the order of their registration.
    static const std::array<const char*, 27> MetadataModuleNames;
    /// The entry of the main module.
    static constexpr const char* entranceClass = "ovix.hot.Enterance.HotEnterance";
    static constexpr const char* entranceMethod = "init";

    /// The whole load; `cb` runs once the entry has returned.
    static void init(Callback cb);

    /// "Assets/data/code/hotupdate/<name>", with ".bytes" after a name that ends in ".dll".
    static std::string assetPathOf(std::string_view name);
    bool isMainAssembly(std::string_view file) const;
    bool isNeedDownloadAssembly(std::string_view assetName) const;

    /// Checked bytes, or none after the error "can't find dllname:" + name.
    static const base::Bytes* GetAssetData(std::string_view dllName);
    static void registerMetadataModules();

    void loadAllAssembly(Callback cb);
    void loadAssembly(std::string file, std::string assetName, Callback cb);

private:
    void onAllLoaded(const Callback& cb);
    /// Drops the bytes of every module that the list does not vouch for, with an error for each.
    void checkModules();

    static base::OrderedMap<std::string, base::Bytes>& s_assetDatas();

    std::vector<std::string> _mainAssets;
    bool load_test_dll = false;
    std::string load_test_base_url;
    int _remaining = 0;
    /// The checked lists, or why there is none: from the package, and from beside a module downloaded for
    /// development.
    std::optional<host::modules::ModuleDigestList> _packaged, _downloadedList;
    std::string _packagedError = "no module digest list", _downloadedError = "no module digest list";
    base::OrderedMap<std::string, bool> _downloaded;  ///< Names of the modules that came by the development download.
};

}  // namespace GameRuntime

namespace Game::Helper {

/// The development download of a module, straight from a debug server.
class DownloaderHelper {
public:
    using Callback = base::Delegate<void(std::optional<base::Bytes> bytes)>;
    static void directDownloadDll(const std::string& url, Callback cb);
};

}  // namespace Game::Helper

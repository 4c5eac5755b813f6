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
    /// The signed list in the resource package, and its signature beside it with ".sig" added.
    static constexpr const char* digestListPath = "Assets/data/code/module_digests.txt";
    static constexpr const char* digestListFile = "module_digests.txt";
    /// The application setting that holds the public key of the list, in PEM.
    static constexpr const char* publicKeySetting = "moduleKey";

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
    void loadDigestList(Callback cb);
    void onAllLoaded(const Callback& cb);
    /// Drops the bytes of every module that the list does not vouch for, with an error for each.
    void checkModules();

    static base::OrderedMap<std::string, base::Bytes>& s_assetDatas();

    std::vector<std::string> _mainAssets;
    bool load_test_dll = false;
    std::string load_test_base_url;
    int _remaining = 0;
    /// The list and its signature: from the package, or from beside a module downloaded for development.
    std::optional<base::Bytes> _digestList, _digestSignature;
    std::optional<base::Bytes> _devDigestList, _devDigestSignature;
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

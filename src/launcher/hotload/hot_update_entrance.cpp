#include "launcher/hotload/hot_update_entrance.h"

#include <chrono>

#include "base/error.h"
#include "base/format.h"
#include "base/module.h"
#include "base/type.h"
#include "common/config/global_game_config.h"
#include "common/core/loger.h"
#include "common/core/routine_executor.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/modules/script_runtime.h"
#include "host/web/web_request.h"
#include "launcher/hotload/module_check.h"
#include "resource/core/content_address.h"
#include "resource/core/resource_manager.h"

namespace GameRuntime {
namespace {

using host::modules::MetadataMode;
using host::modules::RegisterResult;
using host::modules::ScriptRuntime;

constexpr MetadataMode metadataMode = MetadataMode::Superset;

}  // namespace

const std::array<const char*, 27> HotUpdateEntrance::MetadataModuleNames{
    "script_core.dll",    "script_system.dll",     "script_core_ext.dll",
    "ovix_common.dll",    "protobuf_runtime.dll",  "KNetwork.dll",
    "Talvor.dll",         "gui_toolkit.dll",       "expression_eval.dll",
    "plugin_common.dll",  "PbGraph.dll",           "engine_core.dll",
    "node_graph.dll",     "game_common.dll",       "object_serializer_attributes.dll",
    "app_first_pass.dll", "object_serializer.dll", "object_serializer_utils.dll",
    "json_mapper.dll",    "pack_serializer.dll",   "EditorUtils.dll",
    "behaviour_tree.dll", "Korvane.dll",           "vector_math.dll",
    "async_tasks.dll",    "engine_input.dll",      "engine_navigation.dll",
};

base::OrderedMap<std::string, base::Bytes>& HotUpdateEntrance::s_assetDatas() {
    static base::OrderedMap<std::string, base::Bytes> datas;
    return datas;
}

std::string HotUpdateEntrance::assetPathOf(std::string_view name) {
    std::string path = "Assets/data/code/hotupdate/" + std::string(name);
    if (name.ends_with(".dll")) path += ".bytes";
    return path;
}

void HotUpdateEntrance::init(Callback cb) {
    const auto entrance = std::make_shared<HotUpdateEntrance>();
    const auto& debug = Game::GlobalGameConfig::debugHotCfg();
    entrance->load_test_dll = debug.useDebugMainHotDll;
    entrance->load_test_base_url = debug.debug_hotmain_dll_url_base;
    // The completions own the entrance until the last one has run.
    entrance->loadAllAssembly(std::move(cb));
}

bool HotUpdateEntrance::isMainAssembly(std::string_view file) const {
    for (const std::string& main : _mainAssets)
        if (file.find(main) != std::string_view::npos) return true;
    return false;
}

bool HotUpdateEntrance::isNeedDownloadAssembly(std::string_view assetName) const {
    return load_test_dll && isMainAssembly(assetName) && !host::application().isEditor;
}

const base::Bytes* HotUpdateEntrance::GetAssetData(std::string_view dllName) {
    if (const base::Bytes* bytes = s_assetDatas().find(dllName)) return bytes;
    Loger::LogError("can't find dllname:" + std::string(dllName));
    return nullptr;
}

void HotUpdateEntrance::loadAllAssembly(Callback cb) {
    _mainAssets = {hotfix_dll};
    std::vector<std::string> names(_mainAssets);
    names.insert(names.end(), MetadataModuleNames.begin(), MetadataModuleNames.end());
    Loger::Log("hotupdate start load...");
    const bool downloadsMain =
        std::ranges::any_of(names, [&](const auto& name) { return isNeedDownloadAssembly(name); });
    _remaining = static_cast<int>(names.size()) + (downloadsMain ? 2 : 1);

    const auto self = shared_from_this();
    const Callback completion = [self, cb] {
        if (--self->_remaining <= 0) self->onAllLoaded(cb);
    };
    ModuleCheck::loadPackaged([self, completion](auto digests, std::string error) {
        self->_packaged = std::move(digests);
        self->_packagedError = std::move(error);
        completion();
    });
    if (downloadsMain)
        ModuleCheck::download(load_test_base_url, [self, completion](auto digests, std::string error) {
            self->_downloadedList = std::move(digests);
            self->_downloadedError = std::move(error);
            completion();
        });
    for (const std::string& name : names) loadAssembly(assetPathOf(name), name, completion);
}

void HotUpdateEntrance::loadAssembly(std::string file, std::string assetName, Callback cb) {
    if (isNeedDownloadAssembly(assetName)) {
        const auto self = shared_from_this();
        Game::Helper::DownloaderHelper::directDownloadDll(ovix::resource::joinUrl(load_test_base_url, file),
                                                          [self, assetName, cb](std::optional<base::Bytes> bytes) {
                                                              if (bytes) {
                                                                  s_assetDatas()[assetName] = std::move(*bytes);
                                                                  self->_downloaded[assetName] = true;
                                                              }
                                                              cb();
                                                          });
        return;
    }
    ovix::resource::ResourceManager::LoadAsset(file, [assetName, cb](const ovix::resource::AssetPtr& handle) {
        if (handle->isValid())
            if (std::optional<base::Bytes> bytes = handle->ReadAllBytes())
                s_assetDatas()[assetName] = std::move(*bytes);
        cb();
    });
}

void HotUpdateEntrance::checkModules() {
    s_assetDatas().eraseIf([&](const std::string& name, const base::Bytes& bytes) {
        const bool fromDownload = _downloaded.contains(name);
        const auto& list = fromDownload ? _downloadedList : _packaged;
        const std::string path = assetPathOf(name);
        std::string why;
        if (!list)
            why = fromDownload ? _downloadedError : _packagedError;
        else if (!list->contains(path))
            why = "the module digest list does not name it";
        else if (!list->matches(path, bytes))
            why = "its digest does not match the signed list";
        if (why.empty()) return false;
        Loger::LogError("module " + name + " refused: " + why);
        return true;
    });
}

void HotUpdateEntrance::registerMetadataModules() {
    for (const char* name : MetadataModuleNames) {
        const base::Bytes* bytes = GetAssetData(name);
        if (!bytes) {
            Loger::LogError(base::format("Can't load dll:{0}", name));
            continue;
        }
        const RegisterResult result = ScriptRuntime::registerMetadata(*bytes, metadataMode);
        if (result != RegisterResult::Ok)
            Loger::Error("LoadAotMetadata:{0}. mode:{1} ret:{2}", name, host::modules::nameOf(metadataMode),
                         host::modules::nameOf(result));
    }
}

void HotUpdateEntrance::onAllLoaded(const Callback& cb) {
    checkModules();
    Loger::Log("hotupdate load aot...");
    registerMetadataModules();
    Loger::Log("hotupdate load main...");
    const base::Bytes* main = GetAssetData(hotfix_dll);
    if (!main) {
        Loger::LogError(base::format("the main module {0} cannot be loaded", hotfix_dll));
        return;
    }
    const base::Module* module = nullptr;
    try {
        module = &ScriptRuntime::loadModule(hotfix_dll, *main);
    } catch (const std::exception& error) {
        Loger::LogError(error.what());
        return;
    }
    if (const base::Type* type = ScriptRuntime::findClass(*module, entranceClass))
        if (const base::Method* method = ScriptRuntime::findStaticMethod(*type, entranceMethod)) method->call();
    s_assetDatas().clear();
    cb();
}

}  // namespace GameRuntime

namespace Game::Helper {
namespace {

host::Routine downloadDllData(std::string url, base::Delegate<void(int, std::optional<base::Bytes>)> cb) {
    const auto request = host::WebRequest::get(url);
    co_yield request;
    if (request->result() == host::WebRequest::Result::Success)
        cb(1, request->bytes());
    else
        cb(-1, std::nullopt);
}

}  // namespace

void DownloaderHelper::directDownloadDll(const std::string& url, Callback cb) {
    const std::string address = url + "?version=" + std::to_string(host::clock().localTicks());
    Loger::Log("直接加载dll:" + address);
    const auto began = std::chrono::steady_clock::now();
    RoutineExecutor::DoStartRoutine(downloadDllData(address, [cb, began](int, std::optional<base::Bytes> bytes) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began);
        Loger::Log("直接加载dll用时:" + std::to_string(seconds.count()) + "秒");
        cb(std::move(bytes));
    }));
}

}  // namespace Game::Helper

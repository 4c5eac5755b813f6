#include "launcher/hotload/hot_script.h"

#include <chrono>

#include "base/format.h"
#include "common/config/global_game_config.h"
#include "common/core/loger.h"
#include "common/core/routine_executor.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/modules/script_runtime.h"
#include "host/web/web_request.h"
#include "launcher/bridges/il_remote_dic.h"
#include "launcher/hotload/module_check.h"
#include "resource/core/resource_manager.h"

namespace Model {
namespace {

/// Loads the bytes when the checked list names them, and runs `cb` only then.
void loadChecked(std::optional<base::Bytes> bytes, std::optional<host::modules::ModuleDigestList> digests,
                 const std::string& listError, base::Delegate<void()> cb) {
    std::string why;
    if (!bytes)
        why = "it is missing";
    else if (!digests)
        why = listError;
    else if (!digests->matches(DllHelper::hotfixAssetPath, *bytes))
        why = "its digest does not match the signed list";
    if (!why.empty()) {
        Loger::LogError(base::format("module Hotfix.dll refused: {0}", why));
        return;
    }
    DllHelper::loadDllData(*bytes, std::nullopt, std::move(cb));
}

host::Routine downloadHotfix(std::string url, base::Delegate<void(std::optional<base::Bytes>)> cb) {
    const auto request = host::WebRequest::get(url);
    co_yield request;
    using Result = host::WebRequest::Result;
    if (request->result() == Result::ConnectionError || request->result() == Result::ProtocolError)
        cb(std::nullopt);
    else if (!request->bytes().empty())
        cb(request->bytes());
    // An empty body delivers no result.
}

}  // namespace

void DllHelper::LoadHotfixAssembly(base::Delegate<void()> cb) {
    if (ILScriptSystem::Instance().HotfixAssembly) {
        cb();
        return;
    }
    const auto& debug = Game::GlobalGameConfig::debugHotCfg();
    LoadRemoteHotDll::load_dll_url = debug.debug_hotfix_dll_url;
    LoadRemoteHotDll::useDirectHotDll = debug.useDebugHotDll;
    if (LoadRemoteHotDll::useDirectHotDll && !host::application().isEditor) {
        LoadRemoteHotDll::LoadHotfixAssembly(std::move(cb));
        return;
    }
    ovix::resource::ResourceManager::LoadAsset(hotfixAssetPath, [cb](const ovix::resource::AssetPtr& handle) {
        std::optional<base::Bytes> bytes = handle->isValid() ? handle->ReadAllBytes() : std::nullopt;
        GameRuntime::ModuleCheck::loadPackaged([cb, bytes = std::move(bytes)](auto digests, std::string error) {
            loadChecked(bytes, std::move(digests), error, cb);
        });
    });
}

void DllHelper::loadDllData(const base::Bytes& assBytes, const std::optional<base::Bytes>&, base::Delegate<void()> cb) {
    Loger::Log("run in script mode");
    ILScriptSystem::Instance().HotfixAssembly = &host::modules::ScriptRuntime::loadModule("Hotfix.dll", assBytes);
    if (cb) cb();
}

void DllHelper::destroy() {
    mdb.reset();
    main.reset();
    ILScriptSystem::Instance().HotfixAssembly = nullptr;
}

void DllHelper::unloadDll() { ILScriptSystem::Instance().HotfixAssembly = nullptr; }

void LoadRemoteHotDll::LoadHotfixAssembly(base::Delegate<void()> cb) {
    const std::string address = load_dll_url + "?version=" + std::to_string(host::clock().localTicks());
    Loger::Log("直接加载dll:" + address);
    const auto began = std::chrono::steady_clock::now();
    // The list is looked for beside the module, under the same key.
    const std::string folder = load_dll_url.substr(0, load_dll_url.rfind('/') + 1);
    RoutineExecutor::DoStartRoutine(downloadHotfix(address, [cb, began, folder](std::optional<base::Bytes> bytes) {
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began);
        Loger::Log("直接加载dll用时:" + std::to_string(seconds.count()) + "秒");
        GameRuntime::ModuleCheck::download(folder, [cb, bytes = std::move(bytes)](auto digests, std::string error) {
            loadChecked(bytes, std::move(digests), error, cb);
        });
    }));
}

void HotScriptMgr::init(base::Delegate<void()> cb) {
    DllHelper::LoadHotfixAssembly([cb] {
        initImpl();
        cb();
    });
}

void HotScriptMgr::initImpl() {
    const ILScriptSystem& scripts = ILScriptSystem::Instance();
    const std::string entry = customEntrance.empty() ? "Hotfix.Init" : "Hotfix." + customEntrance;
    _startMethod = scripts.getStaticMethod(entry, "Start", 0);
    _updateMethod = scripts.getStaticMethod("Hotfix.Init", "Update", 0);
    _lateUpdateMethod = scripts.getStaticMethod("Hotfix.Init", "LateUpdate", 0);
    _fixedUpdateMethod = scripts.getStaticMethod("Hotfix.Init", "fixedUpdate", 0);
    if (_startMethod) _startMethod->Run();
}

void HotScriptMgr::update() {
    if (_updateMethod) _updateMethod->Run();
}

void HotScriptMgr::lateUpdate() {
    if (_lateUpdateMethod) _lateUpdateMethod->Run();
}

void HotScriptMgr::fixedUpdated() {
    if (_fixedUpdateMethod) _fixedUpdateMethod->Run();
}

}  // namespace Model

namespace HotBridge {

void HotScriptAdapterImpl::start(base::Delegate<void()> cb) {
    Loger::Log("Script Engine Begin...");
    Model::HotScriptMgr::init([cb] {
        Loger::Log("Script Engine finished...");
        cb();
    });
}

void HotScriptAdapterImpl::runLateUpdate() {
    Model::HotScriptMgr::lateUpdate();
    ILBridge::ILRemoteDic::clearRemoteDicData();
}

}  // namespace HotBridge

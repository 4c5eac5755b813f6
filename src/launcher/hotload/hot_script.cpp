#include "launcher/hotload/hot_script.h"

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
#include "launcher/bridges/il_remote_dic.h"
#include "launcher/hotload/module_check.h"
#include "resource/core/resource_manager.h"

namespace Model {
namespace {

const base::Method* findPublicMethod(const base::Type& type, std::string_view name) {
    for (const base::Method& method : type.ownMethods())
        if (method.name == name && method.isPublic) return &method;
    return nullptr;
}

const base::Method& requirePublicMethod(const base::Type& type, std::string_view name) {
    const base::Method* found = findPublicMethod(type, name);
    if (!found) throw base::KeyNotFoundError("no method " + std::string(name) + " in " + type.fullName());
    return *found;
}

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

template <class Interface>
HotMethod<Interface>::HotMethod(const base::Method& method) : _methodInfo(&method), _param(method.parameters.size()) {}

template <class Interface>
void HotMethod<Interface>::place(std::size_t slot, base::Value value) {
    if (slot >= _param.size()) throw base::OutOfRangeError("Index was outside the bounds of the array.");
    _param[slot] = std::move(value);
}

template <class Interface>
base::Value HotMethod<Interface>::invoke() {
    return _methodInfo->call(_target, _param);
}

template class HotMethod<IStaticMethod>;
template class HotMethod<IInstanceMethod>;

HotStaticMethod::HotStaticMethod(const base::Method& method, bool optimizeGC) : HotMethod(method) {
    if (method.parameters.empty() && optimizeGC) {
        const auto* invoker = &method.invoker;
        _action = [invoker] { (*invoker)(nullptr, nullptr); };
        _param.clear();
    }
}

base::Value HotStaticMethod::Run() {
    if (_action) {
        _action();
        return {};
    }
    return _methodInfo->call(nullptr, {});
}

HotInstanceMethod::HotInstanceMethod(const base::Method& method, std::shared_ptr<base::Object> objInst)
    : HotMethod(method), _obj(std::move(objInst)) {
    _target = _obj.get();
}

HotInstanceMethod::HotInstanceMethod(const base::Type& type, std::string_view methodName)
    : HotInstanceMethod(requirePublicMethod(type, methodName), type.create()) {}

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

ILScriptSystem& ILScriptSystem::Instance() {
    static ILScriptSystem instance;
    return instance;
}

std::optional<InstanceObject> ILScriptSystem::createObject(const std::string& strClass) const {
    if (!HotfixAssembly) return std::nullopt;
    const base::Type* type = HotfixAssembly->findType(strClass);
    if (!type) return std::nullopt;
    return InstanceObject{type, type->create()};
}

std::shared_ptr<Model::IInstanceMethod> ILScriptSystem::getInstMethod(const std::optional<InstanceObject>& instObj,
                                                                      const std::string& method, int) const {
    if (!instObj || !HotfixAssembly) return nullptr;
    const base::Method& found = Model::requirePublicMethod(base::deref(instObj->type, "class"), method);
    return std::make_shared<Model::HotInstanceMethod>(found, instObj->instObj);
}

std::shared_ptr<Model::IStaticMethod> ILScriptSystem::getStaticMethod(const std::string& strClass,
                                                                      const std::string& method, int) const {
    if (!HotfixAssembly) return nullptr;
    const base::Type* type = HotfixAssembly->findType(strClass);
    if (!type) return nullptr;
    const base::Method* found = Model::findPublicMethod(*type, method);
    if (!found) return nullptr;
    return std::make_shared<Model::HotStaticMethod>(*found, true);
}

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

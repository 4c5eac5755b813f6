#include "launcher/hotload/il_script_system.h"

#include "base/error.h"
#include "base/module.h"
#include "base/type.h"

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

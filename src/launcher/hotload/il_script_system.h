#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/value.h"

namespace base {
class Module;
class Type;
struct Method;
class Object;
}  // namespace base

namespace Model {

/// A reusable call of a static method of the second module. Its argument array lives with it, and slots that a call
/// leaves out keep what an earlier call put there. Main thread.
class IStaticMethod {
public:
    virtual ~IStaticMethod() = default;
    virtual base::Value Run() = 0;
    virtual base::Value Run(base::Value a) = 0;
    virtual base::Value Run(base::Value a, base::Value b) = 0;
    virtual base::Value Run(base::Value a, base::Value b, base::Value c) = 0;
    virtual base::Value Run(base::Value a, base::Value b, base::Value c, base::Value d) = 0;
    virtual base::Value Run(base::Value a, base::Value b, base::Value c, base::Value d, base::Value e) = 0;
    virtual base::Value Run(base::Value a, base::Value b, base::Value c, base::Value d, base::Value e,
                            base::Value f) = 0;
    virtual base::Value Run(base::Value a, base::Value b, base::Value c, base::Value d, base::Value e, base::Value f,
                            base::Value g) = 0;
};

/// The same for a method of one object.
class IInstanceMethod : public IStaticMethod {};

/// The common part of both wrappers: the method, its target and the argument array.
template <class Interface>
class HotMethod : public Interface {
public:
    base::Value Run() override { return invoke(); }
    base::Value Run(base::Value a) override { return with(a); }
    base::Value Run(base::Value a, base::Value b) override { return with(a, b); }
    base::Value Run(base::Value a, base::Value b, base::Value c) override { return with(a, b, c); }
    base::Value Run(base::Value a, base::Value b, base::Value c, base::Value d) override { return with(a, b, c, d); }
    base::Value Run(base::Value a, base::Value b, base::Value c, base::Value d, base::Value e) override {
        return with(a, b, c, d, e);
    }
    base::Value Run(base::Value a, base::Value b, base::Value c, base::Value d, base::Value e, base::Value f) override {
        return with(a, b, c, d, e, f);
    }
    base::Value Run(base::Value a, base::Value b, base::Value c, base::Value d, base::Value e, base::Value f,
                    base::Value g) override {
        return with(a, b, c, d, e, f, g);
    }

    const base::Method& methodInfo() const { return *_methodInfo; }
    const std::vector<base::Value>& param() const { return _param; }

protected:
    explicit HotMethod(const base::Method& method);
    virtual base::Value invoke();

    const base::Method* _methodInfo;
    std::vector<base::Value> _param;
    base::Object* _target = nullptr;

private:
    /// Throws OutOfRangeError for more arguments than the method takes.
    template <class... Values>
    base::Value with(Values&... values) {
        std::size_t slot = 0;
        (place(slot++, std::move(values)), ...);
        return invoke();
    }
    void place(std::size_t slot, base::Value value);
};

class HotStaticMethod final : public HotMethod<IStaticMethod> {
public:
    /// A parameterless method with `optimizeGC` is called straight, without an argument array.
    HotStaticMethod(const base::Method& method, bool optimizeGC);
    /// With no arguments at all, whatever the method takes.
    base::Value Run() override;
    using HotMethod::Run;

private:
    std::function<void()> _action;
};

class HotInstanceMethod final : public HotMethod<IInstanceMethod> {
public:
    /// On `obj`, which the wrapper keeps alive.
    HotInstanceMethod(const base::Method& method, std::shared_ptr<base::Object> objInst);
    /// On a new object of the class, made by its parameterless constructor. Throws KeyNotFoundError for a method
    /// that the class lacks.
    HotInstanceMethod(const base::Type& type, std::string_view methodName);
    const std::shared_ptr<base::Object>& obj() const { return _obj; }

private:
    std::shared_ptr<base::Object> _obj;
};

}  // namespace Model

/// An object of a class of the second module.
struct InstanceObject {
    const base::Type* type = nullptr;
    std::shared_ptr<base::Object> instObj;
};

/// Reflection over the second module for the hot-update code. Main thread.
class ILScriptSystem {
public:
    static ILScriptSystem& Instance();

    /// Null until loaded.
    const base::Module* HotfixAssembly = nullptr;
    bool enableProfile = false;

    /// Nothing without the module or the class.
    std::optional<InstanceObject> createObject(const std::string& strClass) const;
    /// Nothing without an object or the module; throws KeyNotFoundError for a method that the class lacks.
    std::shared_ptr<Model::IInstanceMethod> getInstMethod(const std::optional<InstanceObject>& instObj,
                                                          const std::string& method, int paramsCount) const;
    /// Nothing without the module, the class or the method.
    std::shared_ptr<Model::IStaticMethod> getStaticMethod(const std::string& strClass, const std::string& method,
                                                          int paramsCount) const;
};

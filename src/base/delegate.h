#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/error.h"

namespace base {

template <class Signature>
class Delegate;

/// A callback that can be compared, and so removed from a list again.
///
/// Two delegates are equal when they name the same function, or the same method of the same object, or when one is a
/// copy of the other. Copying never allocates. A call keeps its target alive, so the target may drop the delegate.
template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    /// From a function or any callable. A null function or an empty std::function gives an empty delegate.
    template <class F>
    requires(!std::is_same_v<F, Delegate> && std::is_invocable_r_v<R, F&, Args...>) Delegate(F callable) {
        if constexpr (std::is_pointer_v<F> || requires { callable.target_type(); }) {
            if (!callable) return;
        }
        _target = std::make_shared<TargetOf<F, std::is_pointer_v<F>>>(std::move(callable));
    }

    /// From a method. With a shared_ptr the delegate owns the object; with a plain pointer the caller must remove the
    /// delegate before the object dies; with a weak_ptr or a host::Ref a call does nothing once the object is gone.
    template <class Owner, class Method>
    requires std::is_member_function_pointer_v<Method> Delegate(Owner owner, Method method) {
        const void* identity = address(owner);
        _target = std::make_shared<MethodOf<Owner, Method>>(std::move(owner), identity, method);
    }

    explicit operator bool() const { return _target != nullptr; }

    /// Throws NullReferenceError when empty.
    R operator()(Args... arguments) const {
        const auto target = _target;
        return deref(target, "delegate").call(std::forward<Args>(arguments)...);
    }

    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._target == b._target || (a._target && b._target && a._target->equals(*b._target));
    }

private:
    struct Target {
        virtual ~Target() = default;
        virtual R call(Args... arguments) = 0;
        virtual bool equals(const Target& other) const = 0;
    };

    template <class F, bool comparable>
    struct TargetOf final : Target {
        explicit TargetOf(F callable) : callable(std::move(callable)) {}
        R call(Args... arguments) override { return static_cast<R>(callable(std::forward<Args>(arguments)...)); }
        bool equals([[maybe_unused]] const Target& other) const override {
            if constexpr (comparable) {
                const auto* same = dynamic_cast<const TargetOf*>(&other);
                return same && same->callable == callable;
            }
            return false;
        }
        F callable;
    };

    /// What makes two bound methods equal, however each holds its object.
    template <class Method>
    struct BoundMethod : Target {
        BoundMethod(const void* identity, Method method) : identity(identity), method(method) {}
        bool equals(const Target& other) const override {
            const auto* same = dynamic_cast<const BoundMethod*>(&other);
            return same && same->identity == identity && same->method == method;
        }
        const void* identity;
        Method method;
    };

    template <class Owner, class Method>
    struct MethodOf final : BoundMethod<Method> {
        MethodOf(Owner owner, const void* identity, Method method)
            : BoundMethod<Method>(identity, method), owner(std::move(owner)) {}
        R call(Args... arguments) override {
            const auto held = lock(owner);
            if constexpr (std::is_void_v<R>) {
                if (!held) return;
            }
            // Named first: under its sanitizers GCC 12 miscompiles `.*` on the result of a call.
            auto* const object = std::addressof(deref(held, "delegate target"));
            const Method member = this->method;
            return static_cast<R>((object->*member)(std::forward<Args>(arguments)...));
        }
        Owner owner;
    };

    template <class Owner>
    static auto lock(const Owner& owner) {
        if constexpr (requires { owner.lock(); }) {
            return owner.lock();
        } else {
            return owner;
        }
    }

    template <class Owner>
    static const void* address(const Owner& owner) {
        return std::addressof(deref(lock(owner), "delegate target"));
    }

    std::shared_ptr<Target> _target;
};

/// A list of delegates, called in order. The same delegate may be in it several times.
///
/// A call works on the list as it was when the call began and does not allocate: handlers may change the list or
/// destroy it. An exception ends the call. Copies are cheap and independent.
template <class... Args>
class Multicast {
public:
    using Handler = Delegate<void(Args...)>;

    /// An empty delegate is ignored.
    void add(Handler handler) {
        if (handler) edit().push_back(std::move(handler));
    }

    /// Removes the last occurrence.
    bool remove(const Handler& handler) {
        for (std::size_t i = size(); i-- > 0;) {
            if ((*_handlers)[i] == handler) {
                take(i);
                return true;
            }
        }
        return false;
    }

    /// Removes and returns the oldest handler, for lists whose handlers each run once. Empty when there is none.
    Handler takeFirst() { return empty() ? Handler() : take(0); }

    void clear() { _handlers = nullptr; }
    bool contains(const Handler& handler) const { return _handlers && std::ranges::count(*_handlers, handler) > 0; }
    std::size_t size() const { return _handlers ? _handlers->size() : 0; }
    bool empty() const { return size() == 0; }
    explicit operator bool() const { return !empty(); }

    void operator+=(Handler handler) { add(std::move(handler)); }
    void operator-=(const Handler& handler) { remove(handler); }

    void operator()(Args... arguments) const {
        forEach([&](const Handler& handler) { handler(arguments...); });
    }

    /// Hands each handler to `visit`, for callers that guard every call by itself.
    template <class Visitor>
    void forEach(Visitor visit) const {
        if (const std::shared_ptr<const std::vector<Handler>> snapshot = _handlers)
            for (const Handler& handler : *snapshot) visit(handler);
    }

private:
    /// The list, copied first when a running call or another multicast shares it.
    std::vector<Handler>& edit() {
        if (!_handlers)
            _handlers = std::make_shared<std::vector<Handler>>();
        else if (_handlers.use_count() > 1)
            _handlers = std::make_shared<std::vector<Handler>>(*_handlers);
        return *_handlers;
    }

    Handler take(std::size_t index) {
        std::vector<Handler>& handlers = edit();
        Handler taken = std::move(handlers[index]);
        handlers.erase(handlers.begin() + index);
        return taken;
    }

    std::shared_ptr<std::vector<Handler>> _handlers;
};

}  // namespace base

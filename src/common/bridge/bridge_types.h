#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/value.h"

// What crosses the bridges between the resident client and the hot-update code.
namespace ovix::bridge {

template <class Signature>
class Slot;

/// A callback that one side sets and the other calls, under the name by which the setter writes it. It starts empty,
/// and calling it then throws NullReferenceError with that name. It may be replaced at any time, even from inside its
/// own call. Main thread.
template <class R, class... Args>
class Slot<R(Args...)> {
public:
    using Callback = base::Delegate<R(Args...)>;

    explicit constexpr Slot(const char* name) : _name(name) {}
    Slot(const Slot&) = delete;
    Slot& operator=(const Slot&) = delete;

    Slot& operator=(Callback callback) {
        _callback = std::move(callback);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(_callback); }
    const Callback& callback() const { return _callback; }
    const char* name() const { return _name; }

    R operator()(Args... arguments) const {
        if (!_callback) base::throwNullReference(std::string("the bridge slot ") + _name + " is not set");
        return _callback(std::forward<Args>(arguments)...);
    }

private:
    const char* _name;
    Callback _callback;
};

using Action = base::Delegate<void()>;
using Text = const std::string&;

// Maps and lists are shared, so that the callee may keep or fill them.
using Map = std::shared_ptr<base::ValueMap>;
template <class T>
using MapOf = std::shared_ptr<base::OrderedMap<std::string, T>>;
template <class T>
using ListOf = std::shared_ptr<std::vector<T>>;

}  // namespace ovix::bridge

#pragma once

#include <concepts>
#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "base/object.h"

namespace host {

template <class T>
class Ref;

/// What a Ref still knows of an object that is gone.
struct Identity {
    int instanceId = 0;
    bool destroyed = false;
};

/// An engine object: a scene object, a component or an asset. Main thread.
class Object : public base::Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override;

    /// Never 0, and never used again.
    int instanceId() const { return _identity->instanceId; }
    bool isDestroyed() const { return _identity->destroyed; }
    /// Where the record behind the object's handles lies, for code that walks many objects and fetches ahead.
    const Identity* identity() const { return _identity.get(); }
    /// A component goes by the name of its scene object.
    virtual const std::string& name() const { return _name; }
    virtual void setName(std::string name) { _name = std::move(name); }

    static void describe(base::TypeBuilder<Object>& type);

protected:
    Object();

    /// Runs the hooks and lets go of what the object holds; it must call `markDestroyed`.
    virtual void destroyNow() = 0;
    void markDestroyed() { _identity->destroyed = true; }
    virtual std::shared_ptr<const Identity> identityForRef() const { return _identity; }

    std::shared_ptr<Identity> _identity;

private:
    template <class T>
    friend class Ref;
    friend void destroyImmediately(const Ref<Object>& object);

    std::string _name;
};

/// How everybody holds an engine object.
///
/// It tests false, and equals nullptr, once the object is destroyed; following it then throws NullReferenceError. Two
/// of them still compare and hash by instance id, so a dead one can be found in a map. It shares the ownership of an
/// asset, but never keeps a scene object or a component alive.
template <class T>
class Ref {
public:
    using Referent = T;

    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : _object(object) {
        if (object) _identity = static_cast<const Object*>(object)->identityForRef();
    }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other) : _object(other.get()), _identity(other._identity) {}

    /// Null when empty or destroyed.
    T* get() const { return _identity && !_identity->destroyed ? _object : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T& operator*() const { return base::deref(get(), _identity ? "destroyed engine object" : "engine object"); }
    T* operator->() const { return &**this; }

    /// 0 when empty.
    int instanceId() const { return _identity ? _identity->instanceId : 0; }

    /// Empty when the object is of another class.
    template <class U>
    Ref<U> as() const {
        return dynamic_cast<U*>(get());
    }

    template <class U>
    bool operator==(const Ref<U>& other) const {
        return instanceId() == other.instanceId();
    }
    bool operator==(const T* object) const { return get() == object; }
    bool operator==(std::nullptr_t) const { return !*this; }

private:
    template <class U>
    friend class Ref;

    T* _object = nullptr;
    std::shared_ptr<const Identity> _identity;
};

/// Destroys at the end of the frame, or of the first frame that ends `delay` seconds of game time from now. An empty or
/// destroyed object is ignored.
void destroy(const Ref<Object>& object, float delay = 0);
/// Runs the disable and destruction hooks now. The memory of a scene object or a component lasts to the end of the
/// frame, so `this` stays safe in whichever hook is running.
void destroyImmediately(const Ref<Object>& object);

/// Every engine object that is not destroyed, templates and assets included, oldest first. For diagnostics.
std::vector<Ref<Object>> allObjects();

}  // namespace host

template <class T>
struct std::hash<host::Ref<T>> {
    std::size_t operator()(const host::Ref<T>& ref) const { return static_cast<std::size_t>(ref.instanceId()); }
};

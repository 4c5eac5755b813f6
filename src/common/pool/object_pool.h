#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string_view>

#include "common/core/singleton.h"
#include "common/pool/object_caches.h"

namespace ovix::common::Pool {

/// Recycles objects by key, first in, first out. An empty key stands for the full name of the type U, such as
/// "Engine.OvxIntValue". The pool owns what it has handed out until that is given back. Main thread.
class KeyedPool {
public:
    virtual ~KeyedPool() = default;

    /// Stored only.
    bool Enabled() const { return _enabled; }
    void setEnabled(bool enabled) { _enabled = enabled; }

    /// A hook for derived pools; this one makes objects only on demand.
    virtual void PreAlloc(std::uint32_t /*count*/, const base::ValueList& /*args*/ = {}) {}

    /// The key's oldest free object, or a new one. A free object that is no U is dropped without a call.
    template <std::derived_from<IObject> U>
    std::shared_ptr<U> Alloc(const base::ValueList& args = {}, std::string_view key = {}) {
        static constexpr Kind kind{
            .fits = [](const IObject* object) { return dynamic_cast<const U*>(object) != nullptr; },
            .create = []() -> std::shared_ptr<IObject> { return std::make_shared<U>(); },
        };
        return std::dynamic_pointer_cast<U>(allocOfKind(kind, args, keyFor<U>(key)));
    }

    /// Ignores an object that this pool has not handed out, or has got back already.
    virtual void Dealloc(std::shared_ptr<IObject> obj);

    /// Takes back everything that is handed out.
    virtual void DeallocAll();
    /// Takes back what is handed out under the key. Quadratic: it is meant for teardown.
    template <std::derived_from<IObject> U>
    void DeallocAll(std::string_view key = {}) {
        deallocKey(keyFor<U>(key));
    }

    /// Takes back the key's objects, then destroys them and its free ones.
    template <std::derived_from<IObject> U>
    void DestroyAllObject(std::string_view key = {}) {
        destroyKey(keyFor<U>(key));
    }
    /// Destroys every object; those that are handed out get no `Dealloc` first. The pool stays usable.
    virtual void Destroy();

protected:
    /// What the pool needs to know of a requested type.
    struct Kind {
        bool (*fits)(const IObject*);
        std::shared_ptr<IObject> (*create)();
    };

    // What the templates above do once the key is known.
    virtual std::shared_ptr<IObject> allocOfKind(const Kind& kind, const base::ValueList& args, std::string_view key);
    virtual void deallocKey(std::string_view key);
    virtual void destroyKey(std::string_view key);

private:
    template <class U>
    static std::string_view keyFor(std::string_view key) {
        return key.empty() ? std::string_view(base::typeOf<U>().fullName()) : key;
    }

    bool _enabled = true;
    UnusedObjsCache _unusedsCache;
    UsingObjsCache _usingsCache;
};

/// Base of a pool class P, whose one instance is `P::Instance()`.
template <class P>
class ObjectPool : public Singleton<P>, public KeyedPool {};

/// The general-purpose pool.
class ObjectPoolMgr : public ObjectPool<ObjectPoolMgr> {};

}  // namespace ovix::common::Pool

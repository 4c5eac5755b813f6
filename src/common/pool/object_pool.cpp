#include "common/pool/object_pool.h"

namespace ovix::common::Pool {
namespace {

void destroyQueued(UnusedObjsCache::Queue& queue) {
    while (!queue.empty()) {
        const std::shared_ptr<IObject> object = std::move(queue.front());
        queue.pop_front();
        if (object) object->Destroy();
    }
}

}  // namespace

std::shared_ptr<IObject> KeyedPool::allocOfKind(const Kind& kind, const base::ValueList& args, std::string_view key) {
    std::shared_ptr<IObject> object = _unusedsCache.Pop(key);
    if (!kind.fits(object.get())) object = kind.create();
    object->Alloc(args);
    _usingsCache.PushKey(key, object);
    return object;
}

void KeyedPool::Dealloc(std::shared_ptr<IObject> obj) {
    const std::optional<std::string_view> key = _usingsCache.PopKey(obj);
    if (!key) return;
    obj->Dealloc();
    _unusedsCache.Push(*key, std::move(obj));
}

void KeyedPool::DeallocAll() {
    _usingsCache.forKey([this](const std::shared_ptr<IObject>& object) { Dealloc(object); });
}

void KeyedPool::deallocKey(std::string_view key) {
    while (std::shared_ptr<IObject> object = _usingsCache.getObject(key)) Dealloc(std::move(object));
}

void KeyedPool::destroyKey(std::string_view key) {
    deallocKey(key);
    destroyQueued(_unusedsCache.Ensure(key));
}

void KeyedPool::Destroy() {
    _usingsCache.forEach(&IObject::Destroy);
    _usingsCache.clearAllKeys();
    _unusedsCache.forEach(destroyQueued);
}

}  // namespace ovix::common::Pool

#include "common/pool/object_caches.h"

#include <algorithm>
#include <vector>

namespace ovix::common::Pool {

UnusedObjsCache::Queue& UnusedObjsCache::Ensure(std::string_view key) {
    std::unique_ptr<Queue>& queue = _objs[key];
    if (!queue) queue = std::make_unique<Queue>(&_nodes);
    return *queue;
}

std::shared_ptr<IObject> UnusedObjsCache::Pop(std::string_view key) {
    Queue& queue = Ensure(key);
    if (queue.empty()) return nullptr;
    std::shared_ptr<IObject> oldest = std::move(queue.front());
    queue.pop_front();
    return oldest;
}

void UnusedObjsCache::forEach(const std::function<void(Queue&)>& callback) {
    if (!callback) return;
    for (std::size_t i = 0; i < _objs.size(); ++i) callback(*_objs.entry(i).second);
}

void UsingObjsCache::PushKey(std::string_view key, std::shared_ptr<IObject> obj) {
    const auto [slot, isNew] = _objKeys.try_emplace(obj.get());
    if (isNew) slot->second = _loans.insert(_loans.end(), {std::move(obj)});
    slot->second->key = intern(key);
}

std::optional<std::string_view> UsingObjsCache::PopKey(const std::shared_ptr<IObject>& obj) {
    const auto slot = _objKeys.find(obj.get());
    if (slot == _objKeys.end()) return std::nullopt;
    const std::string_view key = slot->second->key;
    _loans.erase(slot->second);
    _objKeys.erase(slot);
    return key;
}

std::shared_ptr<IObject> UsingObjsCache::getObject(std::string_view key) const {
    const auto loan = std::ranges::find(_loans, key, &Loan::key);
    return loan == _loans.end() ? nullptr : loan->object;
}

void UsingObjsCache::clearAllKeys() {
    // The objects die once the cache is empty, since their destructors may call back in.
    Loans forgotten(&_nodes);
    forgotten.swap(_loans);
    _objKeys.clear();
}

void UsingObjsCache::forKey(const Callback& callback) const {
    if (!callback) return;
    for (const Loan& loan : std::vector(_loans.begin(), _loans.end())) callback(loan.object);
}

void UsingObjsCache::forEach(const Callback& callback) const {
    if (!callback) return;
    forKey([&](const std::shared_ptr<IObject>& object) {
        if (_objKeys.contains(object.get())) callback(object);
    });
}

std::string_view UsingObjsCache::intern(std::string_view key) {
    const auto known = _keys.find(key);
    return known != _keys.end() ? *known : *_keys.emplace(key).first;
}

}  // namespace ovix::common::Pool

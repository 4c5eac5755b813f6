#pragma once

#include <deque>
#include <functional>
#include <list>
#include <memory>
#include <memory_resource>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "base/ordered_map.h"
#include "common/pool/pooled_object.h"

// The two tables of a pool. Both recycle their nodes, so that a warm pool never goes to the heap.
namespace ovix::common::Pool {

/// The free objects, oldest first, under their keys.
class UnusedObjsCache {
public:
    using Queue = std::pmr::deque<std::shared_ptr<IObject>>;
    /// A queue never moves, so a callback may add keys while it works on one.
    using Queues = base::OrderedMap<std::string, std::unique_ptr<Queue>>;

    /// The key's queue; a new key gets an empty one.
    Queue& Ensure(std::string_view key);
    void Push(std::string_view key, std::shared_ptr<IObject> obj) { Ensure(key).push_back(std::move(obj)); }
    /// Null when the key has no free object.
    std::shared_ptr<IObject> Pop(std::string_view key);

    void forEach(const std::function<void(Queue&)>& callback);
    const Queues& getObjs() const { return _objs; }

private:
    std::pmr::unsynchronized_pool_resource _nodes;
    Queues _objs;
};

/// The objects that are handed out, in that order, with their keys.
class UsingObjsCache {
public:
    using Callback = std::function<void(const std::shared_ptr<IObject>&)>;

    /// Replaces the key of an object that is there already.
    void PushKey(std::string_view key, std::shared_ptr<IObject> obj);
    /// Forgets the object and returns its key, which lasts as long as the cache.
    std::optional<std::string_view> PopKey(const std::shared_ptr<IObject>& obj);
    /// The oldest object of that key, or null.
    std::shared_ptr<IObject> getObject(std::string_view key) const;
    void clearAllKeys();

    /// Visits the objects that are there at the call, whatever the callback changes.
    void forKey(const Callback& callback) const;
    /// As `forKey`, passing over those that have left in the meantime.
    void forEach(const Callback& callback) const;

private:
    struct Loan {
        std::shared_ptr<IObject> object;
        std::string_view key;
    };
    using Loans = std::pmr::list<Loan>;

    std::string_view intern(std::string_view key);

    std::pmr::unsynchronized_pool_resource _nodes;
    std::unordered_set<std::string, base::TextHash, std::equal_to<>> _keys;
    Loans _loans{&_nodes};
    std::pmr::unordered_map<const IObject*, Loans::iterator> _objKeys{&_nodes};
};

}  // namespace ovix::common::Pool

#pragma once

#include <cstdint>
#include <memory>

#include "base/immortal.h"
#include "base/ordered_map.h"

namespace ovix::resource {

/// The rows of one row type by unsigned id, in the order in which they came. There is one table per type for the whole
/// process, shared by the player and every loaded module. Main thread.
template <class T>
class DataManager {
public:
    using Map = base::OrderedMap<std::uint32_t, std::shared_ptr<T>>;

    static DataManager& Instance() {
        static base::Immortal<DataManager> _instance;
        return *_instance;
    }

    /// False, keeping the row there is, when the id is taken: the first row of an id wins.
    bool addObj(std::uint32_t Id, std::shared_ptr<T> pObj) { return _mapT.tryAdd(Id, std::move(pObj)); }
    bool removeObj(std::uint32_t Id) { return _mapT.erase(Id); }
    /// Null for 0 and for an absent id. `required` changes nothing.
    std::shared_ptr<T> findObj(std::uint32_t Id, [[maybe_unused]] bool required = false) const {
        if (Id == 0) return nullptr;
        const auto* found = _mapT.find(Id);
        return found ? *found : nullptr;
    }
    void clear() { _mapT.clear(); }
    const Map& getData() const { return _mapT; }
    int size() const { return static_cast<int>(_mapT.size()); }

private:
    Map _mapT;
};

/// The base of a wrapper that a table can keep beside each row.
template <class T>
class CfgProxyBase {
public:
    virtual ~CfgProxyBase() = default;

    std::shared_ptr<T> _db;
};

}  // namespace ovix::resource

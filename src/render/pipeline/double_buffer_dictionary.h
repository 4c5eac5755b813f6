#pragma once

#include <memory_resource>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/error.h"

namespace ovix::render {

/// A registry that drops its dead entries by copying the live ones. Callers add to the current map; a pass clears the
/// last map, adds to it what it wants to keep of the current one, and ends with `SwitchBuffer`.
///
/// Once both maps have reached their size, a pass allocates nothing. Main thread.
template <class Key, class Value>
class DoubleBufferDictionary {
public:
    /// Walked in insertion order. Adding invalidates references, so a walk that calls out goes by `entry` and copies.
    class Map {
    public:
        using value_type = std::pair<Key, Value>;
        using const_iterator = typename std::vector<value_type>::const_iterator;

        std::size_t size() const { return _entries.size(); }
        bool empty() const { return _entries.empty(); }
        auto begin() const { return _entries.begin(); }
        auto end() const { return _entries.end(); }
        const value_type& entry(std::size_t index) const { return base::at(_entries, index); }

        /// Null when the key is absent.
        const Value* find(const Key& key) const {
            const auto found = _indexes.find(key);
            return found == _indexes.end() ? nullptr : &_entries[found->second].second;
        }

        /// Throws ArgumentError when the key is present.
        void add(const Key& key, Value value) {
            if (!_indexes.try_emplace(key, size()).second) throw base::ArgumentError("The key is already registered");
            _entries.emplace_back(key, std::move(value));
        }

        void erase(const Key& key) {
            const auto removed = _indexes.extract(key);
            if (!removed) return;
            _entries.erase(_entries.begin() + removed.mapped());
            for (auto& [other, index] : _indexes) index -= index > removed.mapped();
        }

        void clear() {
            _indexes.clear();
            _entries.clear();
        }

    private:
        std::vector<value_type> _entries;
        /// Keeps the index's nodes across `clear`, which base::OrderedMap would free and allocate again in every pass.
        std::pmr::unsynchronized_pool_resource _nodes;
        std::pmr::unordered_map<Key, std::size_t> _indexes{&_nodes};
    };

    Map& CurrentDictionary() {
        Init();
        return *m_pRendererBlockDataMap_Current;
    }
    Map& LastDictionary() {
        Init();
        return *m_pRendererBlockDataMap_Last;
    }

    /// Gives the two maps their roles, unless they have them.
    void Init() {
        if (m_pRendererBlockDataMap_Current) return;
        m_pRendererBlockDataMap_Current = &m_RendererBlockDataMap_1;
        m_pRendererBlockDataMap_Last = &m_RendererBlockDataMap_2;
    }

    /// Lets one pass through for each later game time, with the last map cleared for it. A time that went back by a
    /// second or more is refused too, but counts as a new start.
    bool IsCanDoSomething(float fCurrentGameTime) {
        if (fCurrentGameTime > m_LastTime) {
            m_LastTime = fCurrentGameTime;
            LastDictionary().clear();
            return true;
        }
        if (m_LastTime >= fCurrentGameTime + 1) m_LastTime = fCurrentGameTime;
        return false;
    }

    /// Looks in the current map, and leaves `pData` alone when the key is absent.
    bool TryGetValue(const Key& pKey, Value& pData) {
        const Value* found = CurrentDictionary().find(pKey);
        if (found) pData = *found;
        return found != nullptr;
    }

    /// Both throw ArgumentError when that map has the key.
    void AddToCurrent(const Key& pKey, Value pData) { CurrentDictionary().add(pKey, std::move(pData)); }
    void AddToLast(const Key& pKey, Value pData) { LastDictionary().add(pKey, std::move(pData)); }

    void ClearLast() { LastDictionary().clear(); }

    /// The gate's time stays.
    void Clear() {
        m_RendererBlockDataMap_1.clear();
        m_RendererBlockDataMap_2.clear();
    }

    void SwitchBuffer() {
        CurrentDictionary().clear();
        std::swap(m_pRendererBlockDataMap_Current, m_pRendererBlockDataMap_Last);
    }

private:
    Map m_RendererBlockDataMap_1;
    Map m_RendererBlockDataMap_2;
    Map* m_pRendererBlockDataMap_Current = nullptr;
    Map* m_pRendererBlockDataMap_Last = nullptr;
    float m_LastTime = 0;
};

}  // namespace ovix::render

#pragma once

#include <functional>

#include "base/ordered_map.h"

// Maps with several keys, as maps of maps. Every level is walked in insertion order.
namespace ovix::common {

namespace detail {

template <class V, class... Keys>
struct Nested {
    using Map = V;
};
template <class V, class Key, class... Rest>
struct Nested<V, Key, Rest...> {
    using Map = base::OrderedMap<Key, typename Nested<V, Rest...>::Map>;
};

}  // namespace detail

template <class V, class... Keys>
class NestedDictionary {
public:
    using Callback = std::function<void(const Keys&..., const V&)>;

    /// Replaces an earlier value.
    void add(const Keys&... keys, V value) { slot(_rawData, keys...) = std::move(value); }
    /// The inner maps stay, even when they are left empty.
    bool remove(const Keys&... keys) { return erase(_rawData, keys...); }

    bool get(const Keys&... keys, V& value) const {
        const V* found = find(_rawData, keys...);
        value = found ? *found : V();
        return found != nullptr;
    }

    /// Walks the entries as they were at the call, so the callback may change the dictionary.
    void forEach(const Callback& callback) const {
        if (callback) walk(Map(_rawData), callback);
    }

    void clear() { _rawData.clear(); }
    /// Of first keys, not of entries.
    int count() const { return static_cast<int>(_rawData.size()); }

private:
    using Map = typename detail::Nested<V, Keys...>::Map;

    static V& slot(auto& map, const auto& key, const auto&... rest) {
        if constexpr (sizeof...(rest) == 0)
            return map[key];
        else
            return slot(map[key], rest...);
    }

    static const V* find(const auto& map, const auto& key, const auto&... rest) {
        const auto* inner = map.find(key);
        if constexpr (sizeof...(rest) == 0)
            return inner;
        else
            return inner ? find(*inner, rest...) : nullptr;
    }

    static bool erase(auto& map, const auto& key, const auto&... rest) {
        if constexpr (sizeof...(rest) == 0) {
            return map.erase(key);
        } else {
            auto* inner = map.find(key);
            return inner && erase(*inner, rest...);
        }
    }

    static void walk(const auto& level, const Callback& callback, const auto&... outerKeys) {
        if constexpr (sizeof...(outerKeys) == sizeof...(Keys)) {
            callback(outerKeys..., level);
        } else {
            for (const auto& [key, inner] : level) walk(inner, callback, outerKeys..., key);
        }
    }

    Map _rawData;
};

template <class K1, class K2, class V>
using TwoKeyDictionary = NestedDictionary<V, K1, K2>;

template <class K1, class K2, class K3, class K4, class V>
using FourKeyDictionary = NestedDictionary<V, K1, K2, K3, K4>;

/// Indexing by a new first key makes its inner map, and ends the life of references to the other inner maps.
template <class K1, class K2, class V>
class MultiKeyDictionary : public base::OrderedMap<K1, base::OrderedMap<K2, V>> {
public:
    bool ContainsKey(const K1& key1, const K2& key2) const {
        const auto* inner = this->find(key1);
        return inner && inner->contains(key2);
    }
};

}  // namespace ovix::common

#pragma once

#include <initializer_list>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/text.h"

namespace base {

/// A hash map that is walked in insertion order.
///
/// Entries lie in one array, so an insertion or an erasure invalidates pointers and iterators. A walk whose body may
/// change the map goes by index (`entry`) or over a copy. Erasing takes linear time; `eraseIf` erases many in one pass.
template <class Key, class T,
          class Hash = std::conditional_t<std::is_same_v<Key, std::string>, TextHash, std::hash<Key>>>
class OrderedMap {
public:
    using key_type = Key;
    using mapped_type = T;
    using value_type = std::pair<Key, T>;  ///< The key must not be changed in place.
    using const_iterator = typename std::vector<value_type>::const_iterator;
    using KeyView = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, const Key&>;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& [key, value] : entries) (*this)[key] = value;
    }

    std::size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }
    auto begin() { return _entries.begin(); }
    auto end() { return _entries.end(); }
    auto begin() const { return _entries.begin(); }
    auto end() const { return _entries.end(); }
    value_type& entry(std::size_t index) { return base::at(_entries, index); }
    const value_type& entry(std::size_t index) const { return base::at(_entries, index); }

    bool contains(KeyView key) const { return _indexes.contains(key); }

    /// Null when the key is absent.
    const T* find(KeyView key) const {
        const auto found = _indexes.find(key);
        return found == _indexes.end() ? nullptr : &_entries[found->second].second;
    }
    T* find(KeyView key) { return const_cast<T*>(std::as_const(*this).find(key)); }

    const T& at(KeyView key) const {
        if (const T* value = find(key)) return *value;
        throw KeyNotFoundError("The given key was not present in the map");
    }
    T& at(KeyView key) { return const_cast<T&>(std::as_const(*this).at(key)); }

    /// Inserts a default value when the key is absent.
    T& operator[](KeyView key) {
        T* value = find(key);
        return value ? *value : append(Key(key), T());
    }

    /// Keeps the value that is there and answers false when the key is present.
    bool tryAdd(KeyView key, T value) {
        if (contains(key)) return false;
        append(Key(key), std::move(value));
        return true;
    }

    /// Throws ArgumentError when the key is present.
    T& add(KeyView key, T value) {
        if (contains(key)) throw ArgumentError("An item with the same key has already been added");
        return append(Key(key), std::move(value));
    }

    bool erase(KeyView key) {
        const auto found = _indexes.find(key);
        if (found == _indexes.end()) return false;
        const std::size_t index = found->second;
        // The value dies once the map is whole again, since its destructor may call back in.
        [[maybe_unused]] const T removed = std::move(_entries[index].second);
        _indexes.erase(found);
        _entries.erase(_entries.begin() + index);
        reindexFrom(index);
        return true;
    }

    /// `doomed(key, value)` must not change the map.
    template <class Predicate>
    std::size_t eraseIf(Predicate doomed) {
        const std::size_t erased = std::erase_if(_entries, [&](value_type& entry) {
            return doomed(std::as_const(entry.first), entry.second) && _indexes.erase(entry.first);
        });
        if (erased) reindexFrom(0);
        return erased;
    }

    void clear() {
        _indexes.clear();
        _entries.clear();
    }

private:
    T& append(Key key, T value) {
        _indexes.emplace(key, _entries.size());
        return _entries.emplace_back(std::move(key), std::move(value)).second;
    }

    void reindexFrom(std::size_t index) {
        for (; index < _entries.size(); ++index) _indexes.find(_entries[index].first)->second = index;
    }

    std::vector<value_type> _entries;
    std::unordered_map<Key, std::size_t, Hash, std::equal_to<>> _indexes;
};

/// An unordered map from texts that can be searched by string_view.
template <class T>
using TextMap = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

}  // namespace base

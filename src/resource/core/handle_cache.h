#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "base/ordered_map.h"

namespace ovix::resource {

/// A provider's handles by name, held weakly. One that was dropped or disposed counts as absent, and is swept out as
/// the cache grows.
template <class Handle>
class HandleCache {
public:
    /// Does not allocate.
    std::shared_ptr<Handle> find(std::string_view name) const {
        const auto* entry = _entries.find(name);
        return entry ? lockIfAlive(*entry) : nullptr;
    }

    /// Replaces an earlier handle of that name.
    void store(std::string_view name, const std::shared_ptr<Handle>& handle) {
        if (_entries.size() >= _sweepAt) {
            _entries.eraseIf([](const auto&, const auto& entry) { return entry.expired(); });
            _sweepAt = std::max(firstSweep, 2 * _entries.size());
        }
        _entries[name] = handle;
    }

    /// In the order in which their names were first stored.
    std::vector<std::shared_ptr<Handle>> live() const {
        std::vector<std::shared_ptr<Handle>> handles;
        for (const auto& [name, entry] : _entries)
            if (auto handle = lockIfAlive(entry)) handles.push_back(std::move(handle));
        return handles;
    }

    void clear() { _entries.clear(); }

private:
    static constexpr std::size_t firstSweep = 64;

    static std::shared_ptr<Handle> lockIfAlive(const std::weak_ptr<Handle>& entry) {
        auto handle = entry.lock();
        if constexpr (requires { handle->isAlive(); }) {
            if (handle && !handle->isAlive()) return nullptr;
        }
        return handle;
    }

    base::OrderedMap<std::string, std::weak_ptr<Handle>> _entries;
    std::size_t _sweepAt = firstSweep;
};

}  // namespace ovix::resource

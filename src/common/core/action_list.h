#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "base/delegate.h"

namespace ovix::common {

/// Actions in slots that are reused, so that steady adding and removing allocates nothing. An action may change the
/// list while it runs, and the running pass sees the change.
class ActionListWithOutGC {
public:
    using Action = base::Delegate<void()>;

    /// Takes the first empty slot.
    void add(Action action) {
        if (const auto slot = std::ranges::find(_list, Action()); slot != _list.end())
            *slot = std::move(action);
        else
            _list.push_back(std::move(action));
    }

    void del(const Action& action) {
        if (const auto slot = std::ranges::find(_list, action); slot != _list.end()) std::exchange(*slot, nullptr);
    }

    void invoke() {
        for (std::size_t i = 0; i < _list.size(); ++i)
            if (_list[i]) _list[i]();
    }

    void clear() {
        for (std::size_t i = 0; i < _list.size(); ++i) std::exchange(_list[i], nullptr);
    }

private:
    std::vector<Action> _list;
};

}  // namespace ovix::common

#pragma once

#include <algorithm>
#include <span>
#include <vector>

#include "base/immortal.h"

namespace host::gfx {

/// The components of one class that are enabled, oldest first however often they were switched off and on.
template <class T>
class Roster {
public:
    static std::span<T* const> all() { return members(); }
    static void join(T* member) {
        members().insert(std::ranges::upper_bound(members(), member->instanceId(), {}, &T::instanceId), member);
    }
    static void leave(T* member) { std::erase(members(), member); }

private:
    static std::vector<T*>& members() {
        static base::Immortal<std::vector<T*>> list;
        return *list;
    }
};

}  // namespace host::gfx

#pragma once

#include <string_view>

#include "base/value.h"
#include "host/scene/object.h"

namespace ovix {

/// Odds and ends, mostly for diagnostics. Main thread.
class Utility {
public:
    /// Empty when no loaded object has the id. It walks them all, so it is not for every frame.
    static host::Ref<host::Object> FindObjectFromInstanceID(int iid);

    /// Logs `name` and the call stack, without the innermost `nSkipFrame` frames.
    static void printStack(std::string_view name, int nSkipFrame = 0);

    /// `defVle` when nothing is stored under the name. Throws InvalidCastError for a value of another type.
    template <class T>
    static T getDicValue(const base::ValueMap& dic, std::string_view name, T defVle = {}) {
        const base::Value* value = dic.find(name);
        return value && !value->empty() ? value->as<T>() : defVle;
    }
};

}  // namespace ovix

#pragma once

#include "base/type_builder.h"

namespace ovix::common {

/// Marks a described field for CloneUtil: `type.field("hp", &Unit::_hp).mark(CloneAttribute())`.
struct CloneAttribute {};

class CloneUtil {
public:
    /// Instance, static, public and non-public: any field may be marked. A static one is shared and needs no copy.
    static constexpr int CloneFlags = 60;

    /// Assigns the marked fields of `from`'s run-time type, inherited ones included, and leaves the others alone.
    /// Throws InvalidCastError when `to` lacks one of them.
    template <class T>
    static void Clone(const T& from, T& to) {
        copyMarkedFields(base::viewOf(const_cast<T&>(from)), base::viewOf(to));
    }

private:
    static void copyMarkedFields(base::View from, base::View to);
};

}  // namespace ovix::common

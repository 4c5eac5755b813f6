#pragma once

#include <string>

#include "base/type_fwd.h"

namespace Pb::Graph {

/// A type that is stored by its name. A name that this build does not know survives loading and storing.
struct SerializableType {
    std::string serializedType;
    const base::Type* type = nullptr;

    static void describe(base::TypeBuilder<SerializableType>& type);
};

}  // namespace Pb::Graph

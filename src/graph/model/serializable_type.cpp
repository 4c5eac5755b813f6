/*
 * Stores a type reference as one string: the qualified name of the resolved type, or else the name
 * it was loaded with.
 */
#include "graph/model/serializable_type.h"

#include "base/type_builder.h"

namespace Pb::Graph {

void SerializableType::describe(base::TypeBuilder<SerializableType>& type) {
    type.storedAs<std::string>(
        [](const SerializableType& self) { return self.type ? self.type->qualifiedName() : self.serializedType; },
        [](SerializableType& self, const std::string& name) {
            self = {name, base::findType(name)};
        });
}

}  // namespace Pb::Graph

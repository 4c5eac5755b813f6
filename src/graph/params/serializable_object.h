#pragma once

#include "base/value.h"
#include "host/scene/object.h"

namespace Pb::Graph {

/// How old graphs stored a parameter's value: as a text, with the name of its type.
struct SerializableObject {
    /// Lets a reference to an engine object be written as JSON.
    struct ObjectWrapper {
        host::Ref<host::Object> value;

        static void describe(base::TypeBuilder<ObjectWrapper>& type);
    };

    SerializableObject() = default;
    SerializableObject(base::Value value, const base::Type& type, std::string name = {});

    /// Writes the type and the text from `value`, if there is one.
    void Serialize();
    /// Sets `value` from the type and the text. Throws for an unknown type or a bad text.
    void Deserialize();

    static void describe(base::TypeBuilder<SerializableObject>& type);

    std::string serializedType;
    std::string serializedName;
    std::string serializedValue;
    base::Value value;
};

}  // namespace Pb::Graph

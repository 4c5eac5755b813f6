/*
 * Converts a parameter's value to and from two stored texts, the name of its type and the value
 * itself, choosing the text form by the kind of type. Serialize picks the form and decode mirrors
 * its branches in the same order, so a new kind of value has to be handled in both. Numbers and
 * bools are plain text, strings are quoted, engine objects go through a JSON wrapper, and the rest
 * is JSON of the object's own content.
 */
#include "graph/params/serializable_object.h"

#include "base/number.h"
#include "graph/storage/json_serializer.h"
#include "host/app/log.h"

namespace Pb::Graph {
namespace {

using base::TypeKind;

bool isPrimitive(const base::Type& type) {
    return type.kind() == TypeKind::Bool || type.kind() == TypeKind::Integer || type.kind() == TypeKind::Real;
}

bool isEngineObject(const base::Type& type) { return base::typeOf<host::Object>().isAssignableFrom(type); }

template <class... Primitives>
base::Value parseAsOneOf(const base::Type& type, std::string_view text) {
    // Types are compared by address, so at most one parser runs. A type outside the list leaves
    // the value empty.
    base::Value value;
    ((&type == &base::typeOf<Primitives>() ? void(value = base::parse<Primitives>(text)) : void()), ...);
    return value;
}

base::Value parsePrimitive(const base::Type& type, std::string_view text) {
    // An empty text yields the type's default and never reaches the parser.
    if (text.empty()) return type.defaultValue();
    return parseAsOneOf<bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t,
                        std::int64_t, std::uint64_t, float, double>(type, text);
}

std::string unquote(std::string_view text) {
    // The six stored characters "a\"b" become the three characters a"b. A text shorter than two
    // characters cannot hold both quotes and gives an empty string.
    return text.size() < 2 ? std::string() : base::replaceAll(text.substr(1, text.size() - 2), "\\\"", "\"");
}

/// The object itself, where the box holds a pointer to one.
base::View contentOf(const base::Value& box) { return box.object() ? base::viewOf(*box.object()) : box.view(); }

base::Value decode(const base::Type& type, std::string_view text) {
    if (isPrimitive(type)) return parsePrimitive(type, text);
    if (type.kind() == TypeKind::Text) return unquote(text);
    if (isEngineObject(type)) {
        SerializableObject::ObjectWrapper wrapper;
        JsonSerializer::overwrite(text, base::viewOf(wrapper));
        return wrapper.value;
    }
    // The JSON is written over an existing instance, so one has to be made first.
    base::Value value = type.kind() == TypeKind::Class ? type.create() : type.defaultValue();
    if (value.empty()) throw base::InvalidOperationError("Cannot create an instance of " + type.fullName());
    JsonSerializer::overwrite(text, contentOf(value));
    return value;
}

}  // namespace

// The type is passed separately, so even an empty value records one. The text stays empty until
// Serialize runs.
SerializableObject::SerializableObject(base::Value value, const base::Type& type, std::string name)
    : serializedType(type.qualifiedName()), serializedName(std::move(name)), value(std::move(value)) {}

void SerializableObject::Serialize() {
    // An empty value has no type to read, so the type and text already stored are kept.
    if (value.empty()) return;
    const base::Type& type = *value.type();
    serializedType = type.qualifiedName();
    if (isPrimitive(type)) {
        serializedValue = value.toText();
    } else if (type.kind() == TypeKind::Text) {
        serializedValue = '"' + base::replaceAll(value.toText(), "\"", "\\\"") + '"';
    } else if (isEngineObject(type)) {
        ObjectWrapper wrapper{dynamic_cast<host::Object*>(value.object())};
        if (wrapper.value) serializedValue = JsonSerializer::toText(base::viewOf(wrapper));
    } else {
        serializedValue = JsonSerializer::toText(contentOf(value));
    }
}

void SerializableObject::Deserialize() {
    // Without a type name this only logs, and `value` keeps what it held.
    if (serializedType.empty()) return host::logError("Can't deserialize the object from null type");
    const base::Type* type = base::findType(serializedType);
    if (!type) throw base::FormatError("There is no type " + serializedType);
    value = decode(*type, serializedValue);
}

void SerializableObject::ObjectWrapper::describe(base::TypeBuilder<ObjectWrapper>& type) {
    OVIX_FIELDS(type, ObjectWrapper, value);
}

void SerializableObject::describe(base::TypeBuilder<SerializableObject>& type) {
    OVIX_FIELDS(type, SerializableObject, serializedType, serializedName, serializedValue, value);
}

}  // namespace Pb::Graph

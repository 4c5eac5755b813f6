/*
 * Stores an object as its type name plus JSON text, and rebuilds nodes from that pair. References
 * to engine objects pass through the resolver's two hooks, `name` on writing and `find` on
 * reading; where a hook is not set, the reference becomes null. `overwrite` fills an object that
 * already exists, so `DeserializeNode` first creates the node from its type name.
 */
#include "graph/storage/json_serializer.h"

#include <nlohmann/json.hpp>

#include "base/json.h"
#include "graph/model/base_node.h"
#include "graph/storage/object_serializer.h"

namespace Pb::Graph {

void JsonElement::describe(base::TypeBuilder<JsonElement>& builder) {
    OVIX_FIELDS(builder, JsonElement, type, jsonDatas);
}

namespace JsonSerializer {
namespace {

base::Json writeReference(base::Object& referent) {
    const auto& name = engineReferenceResolver().name;
    return name ? base::Json(name(referent)) : base::Json();
}

std::shared_ptr<base::Object> readReference(const base::Json& reference, const base::Type& wanted) {
    const auto& find = engineReferenceResolver().find;
    // A reference written without a `name` hook is JSON null, not a string, so it reads back as
    // null.
    return find && reference.is_string() ? find(reference.get<std::string>(), wanted) : nullptr;
}

}  // namespace

std::string toText(base::View value) { return base::jsonText(base::writeJson(value, {.write = writeReference})); }

void overwrite(std::string_view text, base::View target) {
    base::readJson(base::parseJson(text), target, {.read = readReference});
}

JsonElement Serialize(base::Object& object) {
    return {object.dynamicType().qualifiedName(), toText(base::viewOf(object))};
}

JsonElement SerializeNode(BaseNode& node) { return Serialize(node); }

NodePtr DeserializeNode(const JsonElement& element) {
    try {
        const NodePtr node = createIfDerived<BaseNode>(base::deref(base::findType(element.type)));
        if (node) overwrite(element.jsonDatas, base::viewOf(*node));
        return node;
    } catch (const std::exception&) {
        // Bad JSON ends here too, and the partly filled node is released with the `try` block.
        return nullptr;
    }
}

}  // namespace JsonSerializer
}  // namespace Pb::Graph

#pragma once

#include "base/type.h"
#include "graph/model/fwd.h"

namespace Pb::Graph {

/// An object in the form that old graphs store their nodes in.
struct JsonElement {
    std::string type;       ///< The class's name with its module.
    std::string jsonDatas;  ///< Its stored fields.

    std::string toText() const { return "type: " + type + " | JSON: " + jsonDatas; }
    static void describe(base::TypeBuilder<JsonElement>& type);
};

/// Stored fields as JSON. Engine objects go through `engineReferenceResolver`.
namespace JsonSerializer {

std::string toText(base::View value);
/// Overwrites the fields that the text has. Throws FormatError.
void overwrite(std::string_view text, base::View target);

JsonElement Serialize(base::Object& object);
JsonElement SerializeNode(BaseNode& node);
/// Null, silently, when the type is unknown or no node, or the text is bad.
NodePtr DeserializeNode(const JsonElement& element);

}  // namespace JsonSerializer
}  // namespace Pb::Graph

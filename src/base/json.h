#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "base/type_builder.h"

// Described objects as JSON.
//
// A record or an object is its stored fields by name; a record may also be read from an array of its fields in order,
// as in "[1, 2, 3]" for a vector. Unknown members are ignored and absent ones keep their values, unless the field names
// a member of an older form (`formerly`), which is then read in its place. A null resets a field. Enumerations are
// written as numbers and read from numbers or names; a closed one holds only its named values. Bytes are Base64. An
// object behind a pointer to one of its bases carries "$type", and a Value is {"$type", "value"}; such names are only
// looked up among the registered types, and must fit the field. Whatever is malformed throws FormatError, naming the
// member.
namespace base {

using Json = nlohmann::ordered_json;

/// How references to engine objects are written and found again. Without these they are null.
struct JsonReferences {
    std::function<Json(Object& referent)> write;
    /// `wanted` is the class that the field holds.
    std::function<std::shared_ptr<Object>(const Json& reference, const Type& wanted)> read;
};

/// Skips a byte-order mark and bounds the nesting.
Json parseJson(std::string_view text);
/// Compact for an `indent` of -1. Malformed UTF-8 becomes U+FFFD.
std::string jsonText(const Json& json, int indent = -1);

Json writeJson(View value, const JsonReferences& references = {});
void readJson(const Json& json, View target, const JsonReferences& references = {});
/// The same from a document that is given up: its texts are moved rather than copied.
void readJson(Json&& json, View target, const JsonReferences& references = {});

std::string toJson(View value, int indent = -1);
/// Overwrites the members that the text has.
void overwriteFromJson(std::string_view text, View target);

template <class T>
std::string toJson(const T& value, int indent = -1) {
    return toJson(viewOf(const_cast<T&>(value)), indent);
}

/// Whether a text can be read into the type straight from the parser, with no document in between: records (not
/// objects), lists, optionals and shared values of them and of plain values, none with a stored form.
bool readsStraight(const Type& type);
/// Reads `text` into a target of such a type that has just been made, and is dropped if this throws. False, with the
/// target half read and fit only to be dropped, where the result or the error could differ from overwriteFromJson's
/// (a repeated member, a value that does not fit): the caller then reads a fresh target through a document.
bool readStraight(std::string_view text, View target);

template <class T>
T fromJson(std::string_view text) {
    static const bool straight = readsStraight(typeOf<T>());
    if (straight) {
        T value{};
        if (readStraight(text, viewOf(value))) return value;
    }
    T value{};
    overwriteFromJson(text, viewOf(value));
    return value;
}

}  // namespace base

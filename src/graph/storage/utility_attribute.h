/*
 * Looks up the markers on a type, field or method, either as a whole span or as the first of one
 * marker class. The public functions reduce their subject to a pointer to markers and hand it to
 * `all` or `first`, which write the out parameter and derive the answer from it. Lookups by name
 * go through the reflection functions, whose null for an unknown name travels on as null markers.
 */
#pragma once

#include "graph/storage/utility_reflection.h"

// Marker lookups. Each answers whether it found anything; a member that does not exist has no markers.
namespace Pb::Graph::UtilityAttribute {

using Attributes = std::span<const std::any>;

namespace detail {

template <class Member>
const base::Markers* markersOf(const Member* member) {
    return member ? &member->markers : nullptr;
}

// The out parameter is overwritten on failure too, with an empty span.
inline bool all(const base::Markers* markers, Attributes& attributes) {
    attributes = markers ? markers->all() : Attributes();
    return !attributes.empty();
}

template <class Marker>
bool first(const base::Markers* markers, const Marker*& attribute) {
    // Null after a failed lookup, whatever the caller's pointer held before.
    attribute = markers ? markers->find<Marker>() : nullptr;
    return attribute != nullptr;
}

}  // namespace detail

/// Inherited ones included.
inline bool TryGetTypeAttributes(const base::Type& type, Attributes& attributes) {
    return detail::all(&type.markers(), attributes);
}
inline bool TryGetFieldInfoAttributes(const base::Field& fieldInfo, Attributes& attributes) {
    return detail::all(&fieldInfo.markers, attributes);
}
inline bool TryGetMethodInfoAttributes(const base::Method& methodInfo, Attributes& attributes) {
    return detail::all(&methodInfo.markers, attributes);
}
inline bool TryGetMethodAttributes(const base::Type& type, std::string_view methodName, Attributes& attributes) {
    return detail::all(detail::markersOf(UtilityRefelection::GetMethodInfo(type, methodName)), attributes);
}

template <class Marker>
bool TryGetTypeAttribute(const base::Type& type, const Marker*& attribute) {
    return detail::first(&type.markers(), attribute);
}
template <class Marker>
bool TryGetFieldInfoAttribute(const base::Field& fieldInfo, const Marker*& attribute) {
    return detail::first(&fieldInfo.markers, attribute);
}
// If a base class and a derived one both have a field of this name, the base's is read, as
// `GetFieldInfo` searches from the root.
template <class Marker>
bool TryGetFieldAttribute(const base::Type& type, std::string_view fieldName, const Marker*& attribute) {
    return detail::first(detail::markersOf(UtilityRefelection::GetFieldInfo(type, fieldName)), attribute);
}
template <class Marker>
bool TryGetMethodInfoAttribute(const base::Method& methodInfo, const Marker*& attribute) {
    return detail::first(&methodInfo.markers, attribute);
}
// Reads only the most derived method of that name; a marker held just by the base's method object
// is not found.
template <class Marker>
bool TryGetMethodAttribute(const base::Type& type, std::string_view methodName, const Marker*& attribute) {
    return detail::first(detail::markersOf(UtilityRefelection::GetMethodInfo(type, methodName)), attribute);
}

}  // namespace Pb::Graph::UtilityAttribute

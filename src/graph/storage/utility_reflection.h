#pragma once

#include "base/type_builder.h"

// Finds the game's types and their members. The descriptions are already tables, so only the lists are cached.
namespace Pb::Graph::UtilityRefelection {

/// The types of the game modules that were registered at the first call, in order of registration.
std::span<const base::Type* const> GetAllTypes();

/// Those of `GetAllTypes` that are `baseType`, derive from it or implement it, abstract ones included.
std::span<const base::Type* const> GetChildrenTypes(const base::Type& baseType);
template <class Base>
std::span<const base::Type* const> GetChildrenTypes() {
    return GetChildrenTypes(base::typeOf<Base>());
}

/// A module that is registered by now; nothing is loaded. Throws FileNotFoundError for any other name.
const base::Module& LoadAssembly(std::string_view assemblyString);
/// Null when there is no such module or type.
const base::Type* GetType(std::string_view fullName, std::string_view assemblyString);

/// The root class's fields first.
inline std::span<const base::Field* const> GetFieldInfos(const base::Type& type) { return type.allFields(); }
std::vector<const base::Field*> GetFieldInfos(const base::Type& type,
                                              const std::function<bool(const base::Field&)>& patern);
/// The first of that name in `GetFieldInfos`, or null.
const base::Field* GetFieldInfo(const base::Type& type, std::string_view fieldName);
/// The most derived instance method of that name, or null.
const base::Method* GetMethodInfo(const base::Type& type, std::string_view methodName);

}  // namespace Pb::Graph::UtilityRefelection

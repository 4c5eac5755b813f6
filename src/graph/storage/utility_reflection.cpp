/*
 * Answers questions about registered types by walking the module and type tables. Two kinds of
 * list are built on first use and kept: the game types, and for each base type asked about, those
 * assignable to it, filtered from the first list. Game modules must therefore be registered before
 * the first list is asked for, while lookups by module name search anew at each call.
 */
#include "graph/storage/utility_reflection.h"

#include <algorithm>

#include "base/immortal.h"

namespace Pb::Graph::UtilityRefelection {
namespace {

using TypeList = std::vector<const base::Type*>;

TypeList collectGameTypes() {
    TypeList types;
    for (const base::Module* module : base::Module::all())
        if (module->origin() == base::Module::Origin::Game)
            std::ranges::copy(module->types(), std::back_inserter(types));
    return types;
}

/// A version or the like may follow the name, after a comma.
const base::Module* findModule(std::string_view assemblyString) {
    // Without a comma `find` gives npos and `substr` keeps the whole text; "Game, Version=1" is
    // cut to "Game".
    return base::Module::find(base::trim(assemblyString.substr(0, assemblyString.find(','))));
}

}  // namespace

std::span<const base::Type* const> GetAllTypes() {
    static base::Immortal<TypeList> AllTypeCache(collectGameTypes());
    return *AllTypeCache;
}

std::span<const base::Type* const> GetChildrenTypes(const base::Type& baseType) {
    static base::Immortal<std::unordered_map<const base::Type*, TypeList>> ChildrenTypeCache;
    // An empty result is cached as well. The map keeps its elements in place when it grows and a
    // finished list is not changed again, so spans returned earlier stay valid.
    const auto [children, isNew] = ChildrenTypeCache->try_emplace(&baseType);
    if (isNew) {
        for (const base::Type* type : GetAllTypes())
            if (baseType.isAssignableFrom(*type)) children->second.push_back(type);
    }
    return children->second;
}

const base::Module& LoadAssembly(std::string_view assemblyString) {
    if (const base::Module* module = findModule(assemblyString)) return *module;
    throw base::FileNotFoundError("There is no module " + std::string(assemblyString));
}

const base::Type* GetType(std::string_view fullName, std::string_view assemblyString) {
    const base::Module* module = findModule(assemblyString);
    return module ? module->findType(fullName) : nullptr;
}

std::vector<const base::Field*> GetFieldInfos(const base::Type& type,
                                              const std::function<bool(const base::Field&)>& patern) {
    std::vector<const base::Field*> fields;
    // An empty `patern` throws std::bad_function_call at the first field.
    for (const base::Field* field : GetFieldInfos(type))
        if (patern(*field)) fields.push_back(field);
    return fields;
}

const base::Field* GetFieldInfo(const base::Type& type, std::string_view fieldName) {
    const auto fields = GetFieldInfos(type);
    const auto found = std::ranges::find(fields, fieldName, &base::Field::name);
    return found == fields.end() ? nullptr : *found;
}

const base::Method* GetMethodInfo(const base::Type& type, std::string_view methodName) {
    // Own methods come before the base's, so an override hides what it overrides; a static method
    // of the same name is passed over and the search goes on.
    for (const base::Method& method : type.ownMethods())
        if (!method.isStatic && method.name == methodName) return &method;
    return type.baseType() ? GetMethodInfo(*type.baseType(), methodName) : nullptr;
}

}  // namespace Pb::Graph::UtilityRefelection

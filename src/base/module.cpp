/*
 * Keeps the process-wide list of modules and turns a type's name into its description. Modules are
 * appended to one list and searched from its back, so a newer one hides an older one of the same
 * name. The free lookup splits off the module part of a name, then asks that module alone or,
 * without such a part, goes through them all.
 */
#include "base/module.h"

#include <algorithm>

#include "base/immortal.h"
#include "base/type_builder.h"

namespace base {
namespace {

void addBuiltInTypes(Module& module) {
    module.add<bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t,
               std::uint64_t, float, double, std::string, Bytes, const Type*, Object, Value, ValueList, ValueMap>();
}

/// Where the module's name starts in "Name<A, B>, module".
std::size_t findComma(std::string_view name) {
    // In "Map<A, B>, game" the comma between the arguments is met at depth 1 and passed over,
    // while the one after ">" is at depth 0 and is returned.
    int depth = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (name[i] == '<' || name[i] == '[') ++depth;
        if (name[i] == '>' || name[i] == ']') --depth;
        if (name[i] == ',' && depth == 0) return i;
    }
    return name.npos;
}

}  // namespace

std::vector<Module*>& Module::registry() {
    static Immortal<std::vector<Module*>> modules;
    // The module enters the list before its types are added, so a call that comes back here
    // meanwhile finds the list filled and does not start again.
    if (modules->empty()) addBuiltInTypes(*modules->emplace_back(new Module("base", Origin::Engine)));
    return *modules;
}

Module& Module::create(std::string name, Origin origin) {
    return *registry().emplace_back(new Module(std::move(name), origin));
}

Module& Module::once(std::string_view name, void (*fill)(Module&), Origin origin) {
    if (const Module* existing = find(name)) return const_cast<Module&>(*existing);
    Module& module = create(std::string(name), origin);
    // The module is already registered here, so `fill` can find it by name.
    fill(module);
    return module;
}

const Module* Module::find(std::string_view name) {
    const auto& modules = registry();
    const auto found =
        std::find_if(modules.rbegin(), modules.rend(), [&](Module* each) { return each->_name == name; });
    return found == modules.rend() ? nullptr : *found;
}

std::span<const Module* const> Module::all() { return registry(); }

const Type* Module::findType(std::string_view fullName) const {
    const auto found = _typesByName.find(fullName);
    return found == _typesByName.end() ? nullptr : found->second;
}

void Module::add(const Type& type) {
    // The first type of a full name stays; a later one changes neither the map nor the list, which
    // keeps the two in step.
    if (!_typesByName.emplace(type.fullName(), &type).second) return;
    _types.push_back(&type);
    // A type added to several modules belongs to the first.
    if (!type._module) type._module = this;
}

const Type* findType(std::string_view name) {
    const std::size_t comma = findComma(name);
    const std::string_view fullName = trim(name.substr(0, comma));
    if (comma != name.npos) {
        const std::string_view rest = name.substr(comma + 1);
        // Only the text up to a second comma names the module: "A, game, more" looks in "game".
        const Module* module = Module::find(trim(rest.substr(0, rest.find(','))));
        return module ? module->findType(fullName) : nullptr;
    }
    const auto modules = Module::all();
    for (auto module = modules.rbegin(); module != modules.rend(); ++module)
        if (const Type* type = (*module)->findType(fullName)) return type;
    return nullptr;
}

}  // namespace base

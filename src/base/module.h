#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/type_deduction.h"

namespace base {

/// The types that one library, or one piece of loaded code, makes known by name. Modules are immortal. Main thread.
class Module {
public:
    enum class Origin {
        Engine,
        Game,  ///< The client's libraries and the hot-update code: the types that game tools enumerate.
    };

    /// Registers a new module. A name may come again, as when code is loaded anew; lookups then find the newest.
    static Module& create(std::string name, Origin origin = Origin::Game);
    /// Registers a module and has `fill` add its types, unless one of that name exists.
    static Module& once(std::string_view name, void (*fill)(Module&), Origin origin = Origin::Game);
    static const Module* find(std::string_view name);
    /// In order of registration. The first holds the built-in types.
    static std::span<const Module* const> all();

    const std::string& name() const { return _name; }
    Origin origin() const { return _origin; }
    /// In order of registration.
    std::span<const Type* const> types() const { return _types; }
    const Type* findType(std::string_view fullName) const;

    template <class... Types>
    void add() {
        static_assert(((!detail::ObjectClass<Types> || detail::DescribedByMember<Types>)&&...),
                      "a registered class needs a describe function of its own");
        (add(typeOf<Types>()), ...);
    }
    void add(const Type& type);

private:
    Module(std::string name, Origin origin) : _name(std::move(name)), _origin(origin) {}
    static std::vector<Module*>& registry();

    std::string _name;
    Origin _origin;
    std::vector<const Type*> _types;
    TextMap<const Type*> _typesByName;
};

/// Looks "Full.Name" up in every registered module, or "Full.Name, module" in that one. It never loads anything, so a
/// name from a file is safe to pass. Null when there is no such type.
const Type* findType(std::string_view name);

}  // namespace base

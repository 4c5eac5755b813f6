#pragma once

#include <bit>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "base/module.h"
#include "base/value.h"

// A class describes itself in one static function, and its library registers it in one line:
//
//     void Lamp::describe(base::TypeBuilder<Lamp>& type) {
//         type.extends<host::Behaviour>();
//         type.field("color", &Lamp::color);
//         type.field("lit", &Lamp::lit).transient().mark(Tooltip{"Set while running"});
//         type.method("toggle", &Lamp::toggle);
//     }
//
//     module.add<Lamp>();
//
// An enumeration, or a class that is not ours, gets a free `describe` beside it. Only what must be found by name or
// through a base pointer needs registering; the types of fields are found through the fields.
namespace base {

class FieldBuilder {
public:
    explicit FieldBuilder(Field& field) : _field(field) {}

    /// Neither stored nor copied by instantiation.
    FieldBuilder& transient() {
        _field.stored = false;
        return *this;
    }
    FieldBuilder& mark(std::any marker) {
        _field.markers.add(std::move(marker));
        return *this;
    }
    /// Files of an older form stored the field as `name`, an `Old`; `convert(const Old&)` gives the field's value.
    template <class Old, class Convert>
    FieldBuilder& formerly(std::string_view name, Convert convert) {
        return mark(
            FormerMember{.name = std::string(name), .type = &typeOf<Old>, .convert = [convert](const Value& stored) {
                             return Value(convert(stored.as<Old>()));
                         }});
    }

private:
    Field& _field;
};

class MethodBuilder {
public:
    explicit MethodBuilder(Method& method) : _method(method) {}

    MethodBuilder& nonPublic() {
        _method.isPublic = false;
        return *this;
    }
    MethodBuilder& mark(std::any marker) {
        _method.markers.add(std::move(marker));
        return *this;
    }

private:
    Method& _method;
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeEditor& editor) : _editor(editor) {}

    /// Gives a full name other than the C++ one.
    TypeBuilder& named(std::string fullName) {
        _editor.setName(std::move(fullName));
        return *this;
    }

    template <class Base>
    requires std::derived_from<T, Base> TypeBuilder& extends() {
        _editor.setBase(typeOf<Base>(), [](void* self) -> void* { return static_cast<Base*>(static_cast<T*>(self)); });
        return *this;
    }

    template <class Interface>
    requires std::derived_from<T, Interface> TypeBuilder& implements() {
        _editor.addInterface(typeOf<Interface>());
        return *this;
    }

    /// Only its subclasses are created by name.
    TypeBuilder& abstract() {
        _editor.setAbstract();
        _editor.operations().create = nullptr;
        return *this;
    }

    TypeBuilder& mark(std::any marker) {
        _editor.addMarker(std::move(marker));
        return *this;
    }

    template <class Member, class Owner>
    requires std::derived_from<T, Owner> FieldBuilder field(std::string_view name, Member Owner::*member) {
        // On every ABI that we build for, a pointer to a data member is its offset.
        Member T::*const own = member;
        return FieldBuilder(_editor.addField(name, &typeOf<Member>, std::bit_cast<std::ptrdiff_t>(own)));
    }

    template <class R, class... Args>
    MethodBuilder method(std::string_view name, R (*function)(Args...)) {
        return addMethod<R, Args...>(name, true, [function](Object*, auto&... all) -> R { return function(all...); });
    }

    template <class R, class Owner, class... Args>
    MethodBuilder method(std::string_view name, R (Owner::*member)(Args...)) {
        return addMethod<R, Args...>(name, false, bind<R>(member));
    }

    template <class R, class Owner, class... Args>
    MethodBuilder method(std::string_view name, R (Owner::*member)(Args...) const) {
        return addMethod<R, Args...>(name, false, bind<R>(member));
    }

    /// The named values of an enumeration.
    template <class Enum = T>
    TypeBuilder& values(std::initializer_list<std::pair<std::string_view, std::type_identity_t<Enum>>> members) {
        for (const auto& [name, value] : members) _editor.addEnumMember(name, static_cast<std::int64_t>(value));
        return *this;
    }

    /// The enumeration's values are bits that combine.
    TypeBuilder& flags() {
        _editor.setFlags();
        return *this;
    }

    /// The enumeration has no values but its named ones: a file that holds another is malformed.
    TypeBuilder& closed() {
        _editor.setClosed();
        return *this;
    }

    /// `print` takes a `const T&` and captures nothing. A member `toText()` needs no such call.
    template <class Print>
    TypeBuilder& text(Print) {
        _editor.operations().toText = [](const void* self) -> std::string { return Print()(detail::as<T>(self)); };
        return *this;
    }

    /// Declares an explicit conversion; `convert` takes a `const T&`.
    template <class Target, class Convert>
    TypeBuilder& convertsTo(Convert convert) {
        _editor.addConversion(
            {&typeOf<Target>, [convert](const Value& from) -> Value { return Target(convert(from.as<T>())); }});
        return *this;
    }

    /// Files hold `store(const T&)`, a Form, in place of the fields; `load(T&, const Form&)` reads it back.
    template <class Form, class Store, class Load>
    TypeBuilder& storedAs(Store store, Load load) {
        _editor.setStoredForm({&typeOf<Form>,
                               [store](const void* self) -> Value { return Form(store(detail::as<T>(self))); },
                               [load](void* self, const Value& form) { load(detail::as<T>(self), form.as<Form>()); }});
        return *this;
    }

private:
    template <class R, class Member>
    static auto bind(Member member) {
        return [member](Object* self, auto&... arguments) -> R {
            auto* typed = dynamic_cast<T*>(self);
            if (!typed) throw InvalidCastError("The object is no " + typeOf<T>().fullName());
            return (typed->*member)(arguments...);
        };
    }

    template <class R, class... Args, class Call>
    MethodBuilder addMethod(std::string_view name, bool isStatic, Call call) {
        Method method{.name = std::string(name), .isStatic = isStatic};
        method.parameters = {&typeOf<std::remove_cvref_t<Args>>...};
        if constexpr (!std::is_void_v<R>) method.result = &typeOf<std::remove_cvref_t<R>>;
        method.invoker = [call](Object* self, [[maybe_unused]] const Value* boxes) -> Value {
            auto arguments = [&]<std::size_t... index>(std::index_sequence<index...>) {
                return std::tuple<std::remove_cvref_t<Args>...>{
                    boxes[index].template as<std::remove_cvref_t<Args>>()...};
            }
            (std::index_sequence_for<Args...>());
            const auto run = [&](auto&... each) -> R { return call(self, each...); };
            if constexpr (std::is_void_v<R>) {
                std::apply(run, arguments);
                return {};
            } else {
                return Value(std::apply(run, arguments));
            }
        };
        return MethodBuilder(_editor.addMethod(std::move(method)));
    }

    TypeEditor& _editor;
};

}  // namespace base

/// `type.field("speed", &Class::speed)` for each name given.
#define OVIX_FIELDS(type, Class, ...) OVIX_FOR_EACH(OVIX_FIELD_, (type, Class), __VA_ARGS__)
/// `type.values({{"Red", Enum::Red}, ...})` for the names given.
#define OVIX_VALUES(type, Enum, ...) OVIX_FOR_EACH(OVIX_VALUE_, (type, Enum), __VA_ARGS__)

#define OVIX_FIELD_(type, Class, name) (type).field(#name, &Class::name)
#define OVIX_VALUE_(type, Enum, name) (type).values({{#name, Enum::name}})

// Calls `action(fixed..., item)` for up to 80 items.
#define OVIX_FOR_EACH(action, fixed, ...) OVIX_RESCAN_(OVIX_STEP_(action, fixed, __VA_ARGS__))
#define OVIX_STEP_(action, fixed, item, ...) \
    OVIX_CALL_(action, OVIX_OPEN_ fixed, item) __VA_OPT__(; OVIX_AGAIN_ OVIX_PARENS_(action, fixed, __VA_ARGS__))
#define OVIX_CALL_(action, ...) action(__VA_ARGS__)
#define OVIX_OPEN_(...) __VA_ARGS__
#define OVIX_AGAIN_() OVIX_STEP_
#define OVIX_PARENS_ ()
#define OVIX_RESCAN_(...) OVIX_RESCAN16_(OVIX_RESCAN16_(OVIX_RESCAN16_(OVIX_RESCAN16_(__VA_ARGS__))))
#define OVIX_RESCAN16_(...) OVIX_RESCAN4_(OVIX_RESCAN4_(OVIX_RESCAN4_(OVIX_RESCAN4_(__VA_ARGS__))))
#define OVIX_RESCAN4_(...) OVIX_RESCAN1_(OVIX_RESCAN1_(OVIX_RESCAN1_(OVIX_RESCAN1_(__VA_ARGS__))))
#define OVIX_RESCAN1_(...) __VA_ARGS__

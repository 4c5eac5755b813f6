#pragma once

#include "base/ordered_map.h"
#include "base/type.h"

// The half of a description that the compiler can work out by itself.
namespace base {

/// Instances up to this size are boxed without an allocation.
inline constexpr std::size_t inlineValueSize = 32;

namespace detail {

template <class T, template <class...> class Template>
inline constexpr bool isInstanceOf = false;
template <template <class...> class Template, class... Args>
inline constexpr bool isInstanceOf<Template<Args...>, Template> = true;

template <class T>
inline constexpr bool isArray = false;
template <class T, std::size_t N>
inline constexpr bool isArray<std::array<T, N>> = true;

template <class T>
concept ObjectClass = std::derived_from<T, Object>;
template <class T>
concept SharedPointer = isInstanceOf<T, std::shared_ptr>;
template <class T>
concept SharedObject =
    SharedPointer<T> && ObjectClass<typename T::element_type> && !std::is_const_v<typename T::element_type>;
template <class T>
concept EngineReference = requires {
    typename T::Referent;
};
template <class T>
concept TextKeyedMap = isInstanceOf<T, OrderedMap> && std::same_as<typename T::key_type, std::string>;

template <class T>
concept DescribedByMember = requires(TypeBuilder<T>& type) {
    T::describe(type);
};
template <class T>
concept DescribedByFunction = requires(TypeBuilder<T>& type) {
    describe(type);
};

template <class T>
T& as(void* instance) {
    return *static_cast<T*>(instance);
}
template <class T>
const T& as(const void* instance) {
    return *static_cast<const T*>(instance);
}

template <class T>
void deduceLifetime(TypeOperations& ops) {
    ops.size = sizeof(T);
    ops.fitsInValue =
        sizeof(T) <= inlineValueSize && alignof(T) <= alignof(void*) && std::is_nothrow_move_constructible_v<T>;
    if constexpr (std::is_default_constructible_v<T>) ops.construct = [](void* memory) { new (memory) T(); };
    if constexpr (std::is_copy_constructible_v<T>) {
        ops.copyConstruct = [](void* memory, const void* from) { new (memory) T(as<T>(from)); };
        ops.moveConstruct = [](void* memory, void* from) { new (memory) T(std::move(as<T>(from))); };
    }
    if constexpr (std::is_copy_assignable_v<T>)
        ops.assign = [](void* to, const void* from) { as<T>(to) = as<T>(from); };
    if constexpr (std::is_destructible_v<T>) ops.destroy = [](void* instance) { std::destroy_at(&as<T>(instance)); };
    // Containers claim `==` whatever they hold; they are compared item by item instead.
    if constexpr (std::same_as<T, std::string> || std::same_as<T, Bytes> || !requires { typename T::value_type; }) {
        if constexpr (std::equality_comparable<T>)
            ops.equals = [](const void* a, const void* b) -> bool { return as<T>(a) == as<T>(b); };
    }
}

template <class T>
void deduceClass(TypeEditor& type) {
    type.setKind(TypeKind::Class);
    if constexpr (!std::same_as<T, Object>)
        type.setBase(typeOf<Object>(), [](void* self) -> void* { return static_cast<Object*>(&as<T>(self)); });
    if constexpr (std::is_default_constructible_v<T>) {
        type.operations().create = [](std::pmr::memory_resource* memory) -> std::shared_ptr<Object> {
            if (memory) return std::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(memory));
            return std::shared_ptr<Object>(static_cast<Object*>(new T()));
        };
    }
    if constexpr (std::is_copy_constructible_v<T>) {
        type.operations().clone = [](const Object& from, std::pmr::memory_resource* memory) -> std::shared_ptr<Object> {
            const T& original = dynamic_cast<const T&>(from);
            if (memory) return std::allocate_shared<T>(std::pmr::polymorphic_allocator<T>(memory), original);
            return std::shared_ptr<Object>(static_cast<Object*>(new T(original)));
        };
    }
}

template <class T, class Number>
void deduceInteger(TypeEditor& type, TypeKind kind) {
    type.setKind(kind);
    TypeOperations& ops = type.operations();
    ops.isSigned = std::is_signed_v<Number>;
    ops.getInteger = [](const void* instance) { return static_cast<std::int64_t>(as<T>(instance)); };
    ops.setInteger = [](void* instance, std::int64_t value) { as<T>(instance) = T(static_cast<Number>(value)); };
}

template <class T>
void deduceList(TypeEditor& type) {
    type.setKind(TypeKind::List, &typeOf<typename T::value_type>);
    TypeOperations& ops = type.operations();
    ops.count = [](const void* list) { return as<T>(list).size(); };
    ops.item = [](void* list, std::size_t index) -> void* { return &as<T>(list)[index]; };
    ops.resize = []([[maybe_unused]] void* list, [[maybe_unused]] std::size_t count) {
        if constexpr (!isArray<T>) as<T>(list).resize(count);
    };
}

template <class T>
void deduceOptional(TypeEditor& type) {
    type.setKind(TypeKind::Optional, &typeOf<typename T::value_type>);
    TypeOperations& ops = type.operations();
    ops.count = [](const void* optional) -> std::size_t { return as<T>(optional).has_value(); };
    ops.item = [](void* optional, std::size_t) -> void* { return &*as<T>(optional); };
    ops.resize = [](void* optional, std::size_t count) {
        if (count == 0)
            as<T>(optional).reset();
        else if (!as<T>(optional))
            as<T>(optional).emplace();
    };
}

template <class T>
void deduceMap(TypeEditor& type) {
    type.setKind(TypeKind::Map, &typeOf<typename T::mapped_type>);
    TypeOperations& ops = type.operations();
    ops.count = [](const void* map) { return as<T>(map).size(); };
    ops.resize = [](void* map, std::size_t) { as<T>(map).clear(); };
    ops.item = [](void* map, std::size_t index) -> void* { return &as<T>(map).entry(index).second; };
    ops.key = [](const void* map, std::size_t index) -> const std::string& { return as<T>(map).entry(index).first; };
    ops.itemByKey = [](void* map, std::string_view key) -> void* { return &as<T>(map)[key]; };
}

template <class T, class Pointee>
void deduceObjectPointer(TypeEditor& type, TypeKind kind) {
    type.setKind(kind, &typeOf<Pointee>);
    type.operations().getObject = [](const void* pointer) -> Object* { return as<T>(pointer).get(); };
    type.operations().setObject = [](void* pointer, Object* object) {
        auto* fitting = dynamic_cast<Pointee*>(object);
        if (object && !fitting) return false;
        if constexpr (SharedPointer<T>)
            as<T>(pointer) = fitting ? shared(*fitting) : nullptr;
        else
            as<T>(pointer) = T(fitting);
        return true;
    };
}

template <class T, class Pointee>
void deducePlainPointer(TypeEditor& type) {
    type.setKind(TypeKind::Shared, &typeOf<Pointee>);
    TypeOperations& ops = type.operations();
    ops.getPointee = [](const void* pointer) -> void* { return const_cast<Pointee*>(as<T>(pointer).get()); };
    if constexpr (std::is_default_constructible_v<Pointee>) {
        ops.emplacePointee = [](void* pointer) -> void* {
            const auto made = std::make_shared<Pointee>();
            as<T>(pointer) = made;
            return made.get();
        };
    }
}

template <class T>
void deduceKind(TypeEditor& type) {
    if constexpr (std::same_as<T, bool>) {
        type.setKind(TypeKind::Bool);
    } else if constexpr (std::integral<T>) {
        deduceInteger<T, T>(type, TypeKind::Integer);
    } else if constexpr (std::is_enum_v<T>) {
        deduceInteger<T, std::underlying_type_t<T>>(type, TypeKind::Enum);
    } else if constexpr (std::floating_point<T>) {
        type.setKind(TypeKind::Real);
    } else if constexpr (std::same_as<T, std::string>) {
        type.setKind(TypeKind::Text);
    } else if constexpr (std::same_as<T, Bytes>) {
        type.setKind(TypeKind::Bytes);
    } else if constexpr (std::same_as<T, Value>) {
        type.setKind(TypeKind::Untyped);
    } else if constexpr (std::same_as<T, const Type*>) {
        type.setKind(TypeKind::TypeHandle);
    } else if constexpr ((isInstanceOf<T, std::vector> && !std::same_as<T, std::vector<bool>>) || isArray<T>) {
        deduceList<T>(type);
    } else if constexpr (isInstanceOf<T, std::optional>) {
        deduceOptional<T>(type);
    } else if constexpr (TextKeyedMap<T>) {
        deduceMap<T>(type);
    } else if constexpr (SharedObject<T>) {
        deduceObjectPointer<T, typename T::element_type>(type, TypeKind::Shared);
    } else if constexpr (SharedPointer<T>) {
        deducePlainPointer<T, std::remove_const_t<typename T::element_type>>(type);
    } else if constexpr (EngineReference<T>) {
        deduceObjectPointer<T, typename T::Referent>(type, TypeKind::Reference);
    } else if constexpr (std::is_abstract_v<T>) {
        type.setKind(TypeKind::Interface);
    }
}

template <class T>
void build(TypeEditor& type) {
    if constexpr (std::is_abstract_v<T>) type.setAbstract();
    if constexpr (ObjectClass<T>) {
        deduceClass<T>(type);
    } else {
        if constexpr (!std::is_abstract_v<T>) deduceLifetime<T>(type.operations());
        deduceKind<T>(type);
    }
    if constexpr (requires(const T& value) { std::string(value.toText()); })
        type.operations().toText = [](const void* instance) -> std::string { return as<T>(instance).toText(); };

    if constexpr (DescribedByMember<T> || DescribedByFunction<T>) {
        type.setDescribed();
        TypeBuilder<T> builder(type);
        if constexpr (DescribedByMember<T>)
            T::describe(builder);
        else
            describe(builder);
    }
}

}  // namespace detail

template <class T>
const Type& typeOf() {
    // No guarded static: a description may ask for its own type while it is being made.
    static constinit std::atomic<const Type*> cache = nullptr;
    const Type* type = cache.load(std::memory_order_acquire);
    return type ? *type : TypeEditor::intern(typeid(T), &detail::build<T>, cache);
}

}  // namespace base

#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/type_deduction.h"

namespace base {

/// A box for nothing or for one copyable value of any type.
///
/// Casts are exact, or along the class hierarchy for pointers to objects; they never convert numbers. Texts are held as
/// std::string, a null pointer as nothing. Values up to `inlineValueSize` are boxed without an allocation.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(const char* text) : Value(std::string(text)) {}
    Value(std::string_view text) : Value(std::string(text)) {}

    template <class T>
    requires(!std::same_as<T, Value> && !detail::ObjectClass<T> &&
             (!std::is_pointer_v<T> || std::same_as<T, const Type*>)) Value(T value) {
        if constexpr (detail::SharedPointer<T> || detail::EngineReference<T> || std::is_pointer_v<T>) {
            if (!value) return;
        }
        moveIn(typeOf<T>(), &value);
    }

    Value(const Value& other);
    Value(Value&& other) noexcept;
    Value& operator=(Value other) noexcept;
    ~Value() { reset(); }

    /// Boxes a copy of what the view shows.
    static Value copyOf(View view);

    bool empty() const { return _held == nullptr; }
    void reset() noexcept;

    /// The run-time type: for a pointer, that of what it points to. Null when empty.
    const Type* type() const;
    /// The box's content as it is held, pointers as pointers.
    View view() const { return {_held, address()}; }
    /// What a pointer to an object points to, else null.
    Object* object() const;

    /// The content when it is exactly a T, else null.
    template <class T>
    const T* getIf() const {
        return _held == &typeOf<T>() ? static_cast<const T*>(address()) : nullptr;
    }

    /// Nothing when the content does not fit. An empty box fits every pointer type.
    template <class T>
    std::optional<T> tryAs() const {
        if constexpr (std::same_as<T, Value>) {
            return *this;
        } else {
            if (const T* exact = getIf<T>()) return *exact;
            if constexpr (detail::SharedPointer<T> || detail::EngineReference<T> || std::is_pointer_v<T>) {
                if (T pointer{}; assignTo(viewOf(pointer))) return pointer;
            }
            if constexpr (detail::SharedPointer<T>) {
                // An interface of the boxed object.
                if (auto* side = dynamic_cast<typename T::element_type*>(object()); side && holdsSharedObject())
                    return T(object()->shared_from_this(), side);
            }
            return std::nullopt;
        }
    }

    template <class T>
    bool is() const {
        return !empty() && tryAs<T>().has_value();
    }

    /// Throws InvalidCastError, or NullReferenceError for an empty box and a type that is no pointer.
    template <class T>
    T as() const {
        if (std::optional<T> content = tryAs<T>()) return *std::move(content);
        throwBadCast(typeOf<T>());
    }

    /// Writes the content to `target` when it fits, by the rules of `tryAs`.
    bool assignTo(View target) const;

    /// Empty for nothing, an enumeration by name, a type without a text form by its full name.
    std::string toText() const;
    FormatArgument toFormatArgument() const;

    /// The same type and equal content; pointers by identity.
    friend bool operator==(const Value& a, const std::same_as<Value> auto& b) { return a.equals(b); }

private:
    bool equals(const Value& other) const;
    bool holdsSharedObject() const { return _held->kind() == TypeKind::Shared; }
    void* address() const;
    void moveIn(const Type& type, void* from);
    template <class Construct>
    void emplace(const Type& type, Construct construct);
    void steal(Value& other) noexcept;
    [[noreturn]] void throwBadCast(const Type& wanted) const;

    friend class Type;

    const Type* _held = nullptr;
    union {
        alignas(void*) std::byte _inline[inlineValueSize];
        void* _heap = nullptr;
    };
};

using ValueList = std::vector<Value>;
using ValueMap = OrderedMap<std::string, Value>;

}  // namespace base

// `typeOf` needs the builder wherever it meets a described type.
#include "base/type_builder.h"

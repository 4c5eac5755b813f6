#pragma once

#include <any>
#include <array>
#include <atomic>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <memory_resource>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "base/bytes.h"
#include "base/object.h"

// Run-time descriptions of types. They serve creation by name, templates and scenes, instantiation, graph ports, graph
// files and module entry points. base/type_builder.h shows how a class writes its own.
namespace base {

class Value;

/// The one immortal description of T, made on first use. Any thread. Include base/type_builder.h to call it.
template <class T>
const Type& typeOf();

/// Types name each other through this, so that they may do so in cycles.
using LazyType = const Type& (*)();

enum class TypeKind {
    Bool,
    Integer,
    Real,
    Text,
    Bytes,
    Enum,
    Record,      ///< A class that is copied by value; it has fields only when it is described.
    Class,       ///< Derived from Object.
    Interface,   ///< An abstract class that is not.
    List,        ///< std::vector or std::array of `element`.
    Optional,    ///< std::optional of `element`; it acts as a list of at most one.
    Map,         ///< OrderedMap from texts to `element`.
    Shared,      ///< std::shared_ptr to `element`.
    Reference,   ///< host::Ref to `element`, an engine object that is stored elsewhere.
    TypeHandle,  ///< const Type*
    Untyped,     ///< Value
};

/// Something in memory together with its type. Generic code walks objects through views.
struct View {
    const Type* type = nullptr;
    void* address = nullptr;

    explicit operator bool() const { return address != nullptr; }

    /// Null unless the type is a Class.
    Object* object() const;

    /// Unchecked: the caller has looked at `type`.
    template <class T>
    T& as() const {
        return *static_cast<T*>(address);
    }
};

/// The whole object, as its most derived class.
View viewOf(Object& object);

template <class T>
requires(!std::derived_from<T, Object>) View viewOf(T& value) { return {&typeOf<T>(), &value}; }

/// Records of any class, attached to a type, a field or a method.
class Markers {
public:
    void add(std::any marker) { _all.push_back(std::move(marker)); }
    std::span<const std::any> all() const { return _all; }

    /// The first marker of exactly this class, or null.
    template <class Marker>
    const Marker* find() const {
        for (const std::any& marker : _all)
            if (const auto* found = std::any_cast<Marker>(&marker)) return found;
        return nullptr;
    }

private:
    std::vector<std::any> _all;
};

/// A field's marker: files of an older form stored it as the member `name`, of `type`. `convert` turns such a value
/// into one of the field's own type; it is read only where the field's own member is absent.
struct FormerMember {
    std::string name;
    LazyType type = nullptr;
    std::function<Value(const Value& stored)> convert;
};

struct Field {
    std::string name;
    const Type* declaringType = nullptr;
    int index = 0;       ///< Among the fields of the declaring type.
    bool stored = true;  ///< Written to files and copied by instantiation.
    Markers markers;
    LazyType lazyType = nullptr;
    std::ptrdiff_t offset = 0;

    const Type& type() const { return lazyType(); }

    /// Throws InvalidCastError when `owner` does not have this field.
    View in(View owner) const;
    Value get(View owner) const;
    /// Throws InvalidCastError when the value does not fit.
    void set(View owner, const Value& value) const;
    /// Back to the default of the field's type.
    void reset(View owner) const;
};

struct Method {
    std::string name;
    const Type* declaringType = nullptr;
    bool isStatic = false;
    bool isPublic = true;
    Markers markers;
    std::vector<LazyType> parameters;
    LazyType result = nullptr;  ///< Null for void.
    std::function<Value(Object* self, const Value* arguments)> invoker;

    /// The callee gets copies of the arguments. Throws ArgumentError for a wrong count, InvalidCastError for a wrong
    /// argument or `self`, and NullReferenceError for an instance method without `self`.
    Value call(Object* self, std::span<const Value> arguments) const;
    Value call(Object* self = nullptr) const;

    /// "int32 add(int32, int32)"
    std::string toText() const;
};

struct EnumMember {
    std::string name;
    std::int64_t value = 0;
};

/// What generic code can do with an instance. An entry is null where the type does not allow it.
struct TypeOperations {
    std::size_t size = 0;
    bool fitsInValue = false;
    void (*construct)(void* memory) = nullptr;
    void (*copyConstruct)(void* memory, const void* from) = nullptr;
    void (*moveConstruct)(void* memory, void* from) = nullptr;
    void (*assign)(void* to, const void* from) = nullptr;
    void (*destroy)(void* instance) = nullptr;
    bool (*equals)(const void* a, const void* b) = nullptr;
    std::string (*toText)(const void* instance) = nullptr;

    // Class. With a memory resource the object and its share count are one block of it; without, they come from the
    // heap.
    std::shared_ptr<Object> (*create)(std::pmr::memory_resource* memory) = nullptr;
    std::shared_ptr<Object> (*clone)(const Object& from, std::pmr::memory_resource* memory) = nullptr;

    // Integer and Enum. An unsigned 64-bit value travels as its bits.
    bool isSigned = false;
    std::int64_t (*getInteger)(const void* instance) = nullptr;
    void (*setInteger)(void* instance, std::int64_t value) = nullptr;

    // List, Optional and Map. An array ignores `resize`; a map only takes 0.
    std::size_t (*count)(const void* container) = nullptr;
    void (*resize)(void* container, std::size_t count) = nullptr;
    void* (*item)(void* container, std::size_t index) = nullptr;
    const std::string& (*key)(const void* map, std::size_t index) = nullptr;
    void* (*itemByKey)(void* map, std::string_view key) = nullptr;  ///< Inserts when absent.

    // Shared and Reference to a Class. `setObject` answers false for an object of another class; a destroyed engine
    // object reads as null.
    Object* (*getObject)(const void* pointer) = nullptr;
    bool (*setObject)(void* pointer, Object* object) = nullptr;

    // Shared to anything else.
    void* (*getPointee)(const void* pointer) = nullptr;
    void* (*emplacePointee)(void* pointer) = nullptr;
};

/// A way to turn one type into another.
struct Conversion {
    LazyType target = nullptr;
    std::function<Value(const Value&)> convert;
};

/// Makes files hold another type in this one's place.
struct StoredForm {
    LazyType type = nullptr;
    std::function<Value(const void* instance)> store;
    std::function<void(void* instance, const Value& stored)> load;
};

class Type {
public:
    Type(const Type&) = delete;
    Type& operator=(const Type&) = delete;

    TypeKind kind() const { return _kind; }
    /// "Game.GameEntrance": the C++ name with dots, unless the description gives another.
    const std::string& fullName() const { return _fullName; }
    /// "GameEntrance"
    std::string_view shortName() const;
    /// "Game.GameEntrance, launcher"; just the full name for a type in no module.
    std::string qualifiedName() const;
    const Module* module() const { return _module; }
    const std::type_info& cppType() const { return _cppType; }
    const TypeOperations& operations() const { return _operations; }

    bool isDescribed() const { return _described; }
    bool isAbstract() const { return _abstract; }
    const Type* baseType() const { return _base; }
    /// 1 for a type without a base.
    int depth() const { return _base ? _base->depth() + 1 : 1; }
    /// Of a List, Optional, Map, Shared or Reference; else null.
    const Type* element() const { return _element ? &_element() : nullptr; }
    /// What a Shared or a Reference points to; any other type itself.
    const Type& pointee() const;
    /// Whether a variable of this type can take a value of the other: the same type, a derived or implementing class,
    /// or anything into a Value. Pointers count as what they point to.
    bool isAssignableFrom(const Type& other) const;

    /// Those that this very class declares, in order.
    std::span<const Method> ownMethods() const { return _methods; }
    /// The root class's fields first.
    std::span<const Field* const> allFields() const { return _allFields; }
    /// The most derived member of that name, or null.
    const Field* findField(std::string_view name) const;
    const Method* findMethod(std::string_view name) const;
    /// Its own, then the inherited ones.
    const Markers& markers() const { return _markers; }

    std::span<const EnumMember> enumMembers() const { return _enumMembers; }
    bool isFlags() const { return _flags; }
    /// An enumeration that files may hold only by its named values.
    bool isClosed() const { return _closed; }
    std::span<const Conversion> conversions() const { return _conversions; }
    const StoredForm* storedForm() const { return _storedForm ? &*_storedForm : nullptr; }

    /// For a Class. Both throw InvalidOperationError when it lacks the constructor. The instance is made in `memory`
    /// when one is given, which must then last until the instance is freed.
    std::shared_ptr<Object> create(std::pmr::memory_resource* memory = nullptr) const;
    std::shared_ptr<Object> clone(const Object& object, std::pmr::memory_resource* memory = nullptr) const;
    /// Zero, empty or default-constructed; none for a class or a pointer.
    Value defaultValue() const;

    /// The part of an instance that is its base class `ancestor`; null when that is no base of this type.
    void* upcast(void* instance, const Type& ancestor) const;

    /// The description of a C++ type that has been used or registered, or null.
    static const Type* find(const std::type_info& cppType);

private:
    friend class Module;
    friend class TypeEditor;

    explicit Type(const std::type_info& cppType);

    const std::type_info& _cppType;
    TypeKind _kind = TypeKind::Record;
    std::string _fullName;
    mutable std::atomic<const Module*> _module = nullptr;
    TypeOperations _operations;
    bool _complete = false;
    bool _described = false;
    bool _abstract = false;
    bool _flags = false;
    bool _closed = false;
    const Type* _base = nullptr;
    void* (*_toBase)(void*) = nullptr;
    LazyType _element = nullptr;
    std::vector<const Type*> _interfaces;
    std::vector<Field> _fields;
    std::vector<const Field*> _allFields;
    std::vector<Method> _methods;
    Markers _markers;
    std::vector<EnumMember> _enumMembers;
    std::vector<Conversion> _conversions;
    std::optional<StoredForm> _storedForm;
};

/// Writes a description while it is being made. TypeBuilder is its typed face.
class TypeEditor {
public:
    /// The description of `cppType`, made by `build` when it does not exist yet. Once complete it is put in `cache`.
    static const Type& intern(const std::type_info& cppType, void (*build)(TypeEditor&),
                              std::atomic<const Type*>& cache);

    TypeOperations& operations() { return _type._operations; }
    void setKind(TypeKind kind, LazyType element = nullptr);
    void setName(std::string fullName) { _type._fullName = std::move(fullName); }
    void setDescribed() { _type._described = true; }
    void setAbstract() { _type._abstract = true; }
    void setFlags() { _type._flags = true; }
    void setClosed() { _type._closed = true; }
    void setBase(const Type& base, void* (*toBase)(void*));
    void setStoredForm(StoredForm form) { _type._storedForm = std::move(form); }
    void addInterface(const Type& interface) { _type._interfaces.push_back(&interface); }
    void addMarker(std::any marker) { _type._markers.add(std::move(marker)); }
    void addEnumMember(std::string_view name, std::int64_t value);
    void addConversion(Conversion conversion) { _type._conversions.push_back(std::move(conversion)); }
    Field& addField(std::string_view name, LazyType type, std::ptrdiff_t offset);
    Method& addMethod(Method method);

private:
    explicit TypeEditor(Type& type) : _type(type) {}
    void inherit();

    Type& _type;
};

}  // namespace base

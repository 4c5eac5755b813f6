/*
 * Holds the table of run-time type descriptions and lets generic code name types, reach fields,
 * call methods and move between a class and its bases. `intern` makes a description under the
 * registry's lock: a build function fills it through a TypeEditor, then `inherit` adds what comes
 * from the base. Types refer to each other by functions that are called late, which lets
 * descriptions form cycles. An Object finds its description by its C++ class, and a View pairs
 * such a description with an address.
 */
#include "base/type.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

#include "base/immortal.h"
#include "base/type_builder.h"

namespace base {
namespace {

struct Registry {
    std::recursive_mutex mutex;  // A description asks for those of its bases.
    // Descriptions are held by pointer, so their addresses stay the same when the table grows.
    std::unordered_map<std::type_index, std::unique_ptr<Type>> types;
};

Registry& registry() {
    // Made on first use, so types can be registered while other static objects are still being
    // constructed.
    static Immortal<Registry> instance;
    return *instance;
}

/// The name of a type that the language or the standard library provides; empty for any other.
std::string builtInName(const Type& type) {
    const TypeOperations& ops = type.operations();
    const auto around = [&](const char* container) { return container + ("<" + type.element()->fullName() + ">"); };
    switch (type.kind()) {
        // A signed integer of 4 bytes becomes "int32".
        case TypeKind::Integer: return (ops.isSigned ? "int" : "uint") + std::to_string(ops.size * 8);
        case TypeKind::Text: return "string";
        case TypeKind::Bytes: return "bytes";
        case TypeKind::TypeHandle: return "type";
        case TypeKind::List: return around("List");
        case TypeKind::Optional: return around("Optional");
        case TypeKind::Map: return around("Map");
        case TypeKind::Shared: return around("Shared");
        case TypeKind::Reference: return around("Ref");
        // An empty name makes `inherit` keep the one the type already has.
        default: return {};
    }
}

}  // namespace

const Type* Object::findDynamicType() const {
    const Type* type = Type::find(typeid(*this));
    // A type can be in the table merely because it was used; without a description of its own it
    // does not count here.
    return type && type->isDescribed() ? type : nullptr;
}

const Type& Object::dynamicType() const {
    if (const Type* type = findDynamicType()) return *type;
    throw InvalidOperationError("The class " + dottedName(typeid(*this)) + " is not described and registered");
}

void Object::describe(TypeBuilder<Object>&) {}

// Follows the chain of bases up to Object, so a type without Object among its bases gives null.
Object* View::object() const { return static_cast<Object*>(type->upcast(address, typeOf<Object>())); }

// The cast to `void*` gives the start of the most derived object, which is the address that the
// dynamic type's description expects. The address of the Object part may differ.
View viewOf(Object& object) { return {&object.dynamicType(), dynamic_cast<void*>(&object)}; }

View Field::in(View owner) const {
    // `offset` counts from the start of the declaring class's part, so the owner's address is
    // first moved to that part. A pointer owner is followed to its object beforehand.
    void* const part = deref(owner.type).upcast(&deref(static_cast<std::byte*>(owner.address)), *declaringType);
    if (!part) throw InvalidCastError(owner.type->fullName() + " has no field " + name);
    return {&type(), static_cast<std::byte*>(part) + offset};
}

Value Field::get(View owner) const { return Value::copyOf(in(owner)); }

void Field::set(View owner, const Value& value) const {
    // `assignTo` reports a misfit by its result; the exception is made here, where the field's
    // name is known.
    if (value.assignTo(in(owner))) return;
    throw InvalidCastError(format("The field {0} takes {1}, not {2}", name, type().fullName(),
                                  value.empty() ? "null" : value.type()->fullName()));
}

void Field::reset(View owner) const { set(owner, type().defaultValue()); }

Value Method::call(Object* self, std::span<const Value> arguments) const {
    // The invoker gets a bare pointer without a count, so the number of arguments must be checked
    // before it is called.
    if (arguments.size() != parameters.size())
        throw ArgumentError(format("{0} was given {1} arguments", toText(), arguments.size()));
    if (!isStatic && !self) throw NullReferenceError(toText() + " needs an object");
    return invoker(self, arguments.data());
}

Value Method::call(Object* self) const { return call(self, {}); }

std::string Method::toText() const {
    std::string list;
    // Parameters and result are named by what they point to, so a shared pointer to a class shows
    // as the class itself.
    for (const LazyType parameter : parameters)
        list.append(list.empty() ? "" : ", ").append(parameter().pointee().fullName());
    return format("{0} {1}({2})", result ? result().pointee().fullName() : "void", name, list);
}

Type::Type(const std::type_info& cppType) : _cppType(cppType), _fullName(dottedName(cppType)) {}

std::string_view Type::shortName() const {
    const std::string_view name = _fullName;
    // Looks for the last dot before any "<", so that dots in an element's name do not count.
    // "Game.Door" gives "Door", while "List<Game.Door>" has no dot before the "<" and stays whole,
    // as `npos` + 1 is 0.
    return name.substr(name.rfind('.', name.find('<')) + 1);
}

std::string Type::qualifiedName() const { return module() ? _fullName + ", " + module()->name() : _fullName; }

const Type& Type::pointee() const {
    // Follows one level only; a List or an Optional counts as itself.
    return _kind == TypeKind::Shared || _kind == TypeKind::Reference ? _element() : *this;
}

bool Type::isAssignableFrom(const Type& other) const {
    if (_kind == TypeKind::Untyped) return true;
    const Type& wanted = pointee();
    // Climbs from the other type through its bases, comparing descriptions by address, which works
    // because each type has just one. At each level the interfaces are tried by recursion, so the
    // bases of an interface count too.
    for (const Type* each = &other.pointee(); each; each = each->_base) {
        if (each == &wanted) return true;
        for (const Type* interface : each->_interfaces)
            if (wanted.isAssignableFrom(*interface)) return true;
    }
    return false;
}

const Field* Type::findField(std::string_view name) const {
    // The list has the root class's fields first, so searching from the back finds the most
    // derived field of a name.
    for (auto field = _allFields.rbegin(); field != _allFields.rend(); ++field)
        if ((*field)->name == name) return *field;
    return nullptr;
}

const Method* Type::findMethod(std::string_view name) const {
    // The class's own methods come before its base's. Among several of one name, the one declared
    // first is returned.
    for (const Method& method : _methods)
        if (method.name == name) return &method;
    return _base ? _base->findMethod(name) : nullptr;
}

std::shared_ptr<Object> Type::create(std::pmr::memory_resource* memory) const {
    if (!_operations.create) throw InvalidOperationError("Cannot create an instance of " + _fullName);
    return _operations.create(memory);
}

std::shared_ptr<Object> Type::clone(const Object& object, std::pmr::memory_resource* memory) const {
    // The class must match exactly: copying a derived object as its base would lose the derived
    // part.
    if (!_operations.clone || typeid(object) != _cppType)
        throw InvalidOperationError("Cannot copy " + dottedName(typeid(object)) + " as " + _fullName);
    return _operations.clone(object, memory);
}

void* Type::upcast(void* instance, const Type& ancestor) const {
    if (this == &ancestor) return instance;
    // Each level moves the pointer by one base, since a base part need not start where the derived
    // object does. Interfaces are not on this chain, so asking for one gives null.
    return _base ? _base->upcast(_toBase(instance), ancestor) : nullptr;
}

const Type* Type::find(const std::type_info& cppType) {
    const std::lock_guard lock(registry().mutex);
    const auto found = registry().types.find(cppType);
    return found == registry().types.end() ? nullptr : found->second.get();
}

const Type& TypeEditor::intern(const std::type_info& cppType, void (*build)(TypeEditor&),
                               std::atomic<const Type*>& cache) {
    // Held during the whole build, so other threads wait for a finished description. The build may
    // come back here on the same thread for other types, which is why the mutex is recursive.
    const std::lock_guard lock(registry().mutex);
    // This reference stays valid while nested calls add types, since an unordered map does not
    // move its elements when it grows.
    std::unique_ptr<Type>& type = registry().types[cppType];
    if (!type) {
        // Stored before it is built, so a type that refers back to itself finds this entry and
        // does not build it again.
        type.reset(new Type(cppType));
        TypeEditor editor(*type);
        build(editor);
        editor.inherit();
    }
    // In a cycle the inner call gets an unfinished description and must not cache it, or other
    // threads could read it without the lock. The release order makes the finished contents
    // visible to a thread that loads the pointer with acquire.
    if (type->_complete) cache.store(type.get(), std::memory_order_release);
    return *type;
}

void TypeEditor::setKind(TypeKind kind, LazyType element) {
    _type._kind = kind;
    _type._element = element;
}

void TypeEditor::setBase(const Type& base, void* (*toBase)(void*)) {
    // The base is kept by address. It must be complete by the time `inherit` copies its fields and
    // markers.
    _type._base = &base;
    _type._toBase = toBase;
}

void TypeEditor::addEnumMember(std::string_view name, std::int64_t value) {
    _type._enumMembers.push_back({std::string(name), value});
}

Field& TypeEditor::addField(std::string_view name, LazyType type, std::ptrdiff_t offset) {
    // The index is the count before this field is added, so the first gets 0. The returned
    // reference holds only until the next field is added, as the vector may move.
    return _type._fields.emplace_back(Field{.name = std::string(name),
                                            .declaringType = &_type,
                                            .index = static_cast<int>(_type._fields.size()),
                                            .lazyType = type,
                                            .offset = offset});
}

Method& TypeEditor::addMethod(Method method) {
    // Set here whatever the caller passed in, so a method always names the type that holds it.
    method.declaringType = &_type;
    return _type._methods.emplace_back(std::move(method));
}

void TypeEditor::inherit() {
    // Replaces even a name that the build function set, for the kinds that `builtInName` knows.
    if (std::string name = builtInName(_type); !name.empty()) setName(std::move(name));
    if (const Type* base = _type._base) {
        _type._allFields = base->_allFields;
        // The base's markers go after the type's own, so a search for the first of a class prefers
        // the type's own. The base's list already holds those it inherited.
        for (const std::any& marker : base->_markers.all()) _type._markers.add(marker);
    }
    // Pointers are taken only now, when no more fields will be added; growth of the vector would
    // have left earlier ones dangling.
    for (const Field& field : _type._fields) _type._allFields.push_back(&field);
    _type._complete = true;
}

}  // namespace base

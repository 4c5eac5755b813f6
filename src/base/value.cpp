#include "base/value.h"

#include <algorithm>

#include "base/enum_text.h"

namespace base {
namespace {

bool isPointer(const Type& type) { return &type.pointee() != &type || type.kind() == TypeKind::TypeHandle; }

bool isNullPointer(View view) {
    const TypeOperations& ops = view.type->operations();
    if (ops.getObject) return !ops.getObject(view.address);
    if (ops.getPointee) return !ops.getPointee(view.address);
    return view.type->kind() == TypeKind::TypeHandle && !view.as<const Type*>();
}

/// With the type's own `==`, else item by item or field by field. What offers none of these is never equal.
bool equal(const Type& type, void* a, void* b) {
    const TypeOperations& ops = type.operations();
    if (ops.equals) return ops.equals(a, b);
    if (ops.count) {
        if (ops.count(a) != ops.count(b)) return false;
        for (std::size_t i = 0; i < ops.count(a); ++i) {
            if (ops.key && ops.key(a, i) != ops.key(b, i)) return false;
            if (!equal(*type.element(), ops.item(a, i), ops.item(b, i))) return false;
        }
        return true;
    }
    return type.isDescribed() && std::ranges::all_of(type.allFields(), [&](const Field* field) {
               return equal(field->type(), field->in({&type, a}).address, field->in({&type, b}).address);
           });
}

}  // namespace

template <class Construct>
void Value::emplace(const Type& type, Construct construct) {
    const TypeOperations& ops = type.operations();
    if (!ops.copyConstruct) throw InvalidOperationError("Cannot box " + type.fullName());
    if (ops.fitsInValue) {
        construct(_inline);
    } else {
        std::unique_ptr<std::byte[]> memory(new std::byte[ops.size]);
        construct(memory.get());
        _heap = memory.release();
    }
    _held = &type;
}

void Value::moveIn(const Type& type, void* from) {
    emplace(type, [&](void* memory) { type.operations().moveConstruct(memory, from); });
}

Value::Value(const Value& other) {
    if (const Type* type = other._held)
        emplace(*type, [&](void* memory) { type->operations().copyConstruct(memory, other.address()); });
}

Value::Value(Value&& other) noexcept { steal(other); }

Value& Value::operator=(Value other) noexcept {
    const Value previous(std::move(*this));  // Dies last: its destructor may look at this box.
    steal(other);
    return *this;
}

void Value::steal(Value& other) noexcept {
    _held = other._held;
    if (!_held) return;
    if (_held->operations().fitsInValue) {
        _held->operations().moveConstruct(_inline, other._inline);
        other.reset();
    } else {
        _heap = other._heap;
        other._held = nullptr;
    }
}

void Value::reset() noexcept {
    if (!_held) return;
    void* const content = address();
    const TypeOperations& ops = std::exchange(_held, nullptr)->operations();
    ops.destroy(content);
    if (!ops.fitsInValue) delete[] static_cast<std::byte*>(content);
}

void* Value::address() const {
    if (!_held) return nullptr;
    return _held->operations().fitsInValue ? const_cast<std::byte*>(_inline) : _heap;
}

Value Value::copyOf(View view) {
    if (!view || isNullPointer(view)) return {};
    if (view.type->kind() == TypeKind::Untyped) return view.as<Value>();
    if (view.type->kind() == TypeKind::Class) return view.object()->shared_from_this();
    Value box;
    box.emplace(*view.type, [&](void* memory) { view.type->operations().copyConstruct(memory, view.address); });
    return box;
}

Value Type::defaultValue() const {
    Value box;
    if (_operations.construct && !isPointer(*this) && _kind != TypeKind::Untyped)
        box.emplace(*this, _operations.construct);
    return box;
}

Object* Value::object() const {
    return _held && _held->operations().getObject ? _held->operations().getObject(address()) : nullptr;
}

const Type* Value::type() const {
    if (!_held) return nullptr;
    const Object* pointee = object();
    const Type* dynamic = pointee ? pointee->findDynamicType() : nullptr;
    return dynamic ? dynamic : &_held->pointee();
}

bool Value::assignTo(View target) const {
    const TypeOperations& ops = target.type->operations();
    if (target.type->kind() == TypeKind::Untyped) {
        target.as<Value>() = *this;
    } else if (_held == target.type && ops.assign) {
        ops.assign(target.address, address());
    } else if (!_held && isPointer(*target.type)) {
        ops.destroy(target.address);
        ops.construct(target.address);
    } else {
        const bool bothPointToObjects = _held && _held->operations().getObject && ops.setObject;
        return bothPointToObjects && _held->kind() == target.type->kind() && ops.setObject(target.address, object());
    }
    return true;
}

FormatArgument Value::toFormatArgument() const {
    if (!_held) return std::string();
    const View content = view();
    const TypeOperations& ops = _held->operations();
    if (ops.toText) return ops.toText(content.address);
    switch (_held->kind()) {
        case TypeKind::Bool: return content.as<bool>();
        case TypeKind::Integer:
            if (ops.isSigned) return ops.getInteger(content.address);
            return static_cast<std::uint64_t>(ops.getInteger(content.address));
        case TypeKind::Real:
            if (ops.size == sizeof(float)) return content.as<float>();
            return content.as<double>();
        case TypeKind::Text: return content.as<std::string>();
        case TypeKind::Enum: return enumName(*_held, ops.getInteger(content.address));
        case TypeKind::TypeHandle: return content.as<const Type*>()->fullName();
        default: break;
    }
    Object* const pointee = object();
    const Type& named = *type();
    const void* whole = ops.getPointee ? ops.getPointee(content.address) : dynamic_cast<void*>(pointee);
    const bool exact = whole && (!pointee || typeid(*pointee) == named.cppType());
    return exact && named.operations().toText ? named.operations().toText(whole) : named.fullName();
}

std::string Value::toText() const { return formatArgument(toFormatArgument()); }

bool Value::equals(const Value& other) const {
    if (object() && object() == other.object()) return true;
    return _held == other._held && (!_held || equal(*_held, address(), other.address()));
}

void Value::throwBadCast(const Type& wanted) const {
    if (empty()) throw NullReferenceError("Cannot cast null to " + wanted.fullName());
    throw InvalidCastError("Cannot cast " + type()->fullName() + " to " + wanted.pointee().fullName());
}

}  // namespace base

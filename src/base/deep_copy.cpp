/*
 * Walks two values of the same type side by side and writes deep copies of the source's stored
 * fields into the target. One Copier lives for one call, so its table of finished copies ties
 * shared pointees and cycles together within that call and not across calls. Fields, items and
 * pointees recurse through the same kind-by-kind dispatch, while engine references are handed to
 * the caller's remap and not followed.
 */
#include "base/deep_copy.h"

#include <unordered_map>

#include "base/type_builder.h"

namespace base {
namespace {

class Copier {
public:
    explicit Copier(const std::function<Object*(Object*)>& remap) : _remap(remap) {}

    void copyFields(View from, View to) {
        if (Object* object = from.object()) object->beforeStore();
        for (const Field* field : from.type->allFields())
            if (field->stored) copy(field->in(from), field->in(to));
        if (Object* object = to.object()) object->afterLoad();
    }

private:
    void copy(View from, View to) {
        const Type& type = *from.type;
        const TypeOperations& ops = type.operations();
        if (type.kind() == TypeKind::Reference) {
            Object* const referent = ops.getObject(from.address);
            ops.setObject(to.address, referent ? _remap(referent) : nullptr);
        } else if (type.kind() == TypeKind::Shared) {
            copyShared(from, to);
        } else if (type.kind() == TypeKind::Untyped) {
            to.as<Value>() = from.as<Value>();
            if (!from.as<Value>().empty()) copy(from.as<Value>().view(), to.as<Value>().view());
        } else if (ops.count) {
            copyItems(from, to);
        } else if (!type.allFields().empty() && !type.storedForm()) {
            // A type with a stored form of its own is left to its assign operation, even when it
            // has described fields.
            copyFields(from, to);
        } else if (ops.assign) {
            ops.assign(to.address, from.address);
        }
    }

    void copyItems(View from, View to) {
        const TypeOperations& ops = from.type->operations();
        const std::size_t count = ops.count(from.address);
        // A keyed container is emptied and refilled by key, since positions in the target need not
        // match those in the source.
        ops.resize(to.address, ops.key ? 0 : count);
        for (std::size_t i = 0; i < count; ++i) {
            void* const item = ops.key ? ops.itemByKey(to.address, ops.key(from.address, i)) : ops.item(to.address, i);
            copy({from.type->element(), ops.item(from.address, i)}, {from.type->element(), item});
        }
    }

    void copyShared(View from, View to) {
        const TypeOperations& ops = from.type->operations();
        const Type& declared = *from.type->element();
        Object* const object = ops.getObject ? ops.getObject(from.address) : nullptr;
        void* const record = ops.emplacePointee && declared.isDescribed() ? ops.getPointee(from.address) : nullptr;
        if (!object && !record) return ops.assign(to.address, from.address);

        // This reference stays valid while the recursion adds entries, because unordered_map does
        // not move its elements when it grows.
        Value& made = _copies[object ? object : record];
        if (!made.empty()) {
            made.assignTo(to);
        } else if (object) {
            const std::shared_ptr<Object> twin = object->dynamicType().create();
            (made = twin).assignTo(to);
            // The twin is recorded before its fields are copied, so an object that is reached
            // again through its own fields finds the twin instead of recursing without end.
            copyFields(viewOf(*object), viewOf(*twin));
        } else {
            void* const twin = ops.emplacePointee(to.address);
            made = Value::copyOf(to);
            copy({&declared, record}, {&declared, twin});
        }
    }

    const std::function<Object*(Object*)>& _remap;
    std::unordered_map<const void*, Value> _copies;  ///< Pointers to the copies, by the address of the original.
};

}  // namespace

void copyStoredFields(View from, View to, const std::function<Object*(Object*)>& remap) {
    Copier(remap).copyFields(from, to);
}

}  // namespace base

/*
 * Turns a graph of objects into the binary form that ObjectReader takes. Writing the root runs
 * through its fields and the objects that they own, and as a side effect collects a type table and
 * one body per object. Values refer to both by index, so a shared object is written once and keeps
 * its identity. Only when the walk is over are the counts known, and `writeFile` then puts the
 * header, types and bodies together. The depth gauge and the progress of each entry refuse, while
 * writing, the rings and depths that the reader would refuse.
 */
#include <bit>
#include <deque>

#include "base/immortal.h"
#include "graph/storage/object_format.h"

namespace Pb::Graph {
namespace {

using base::Bytes;
using base::TypeKind;
using base::View;
using ObjectFormat::Tag;

// The cast to a byte keeps the low eight bits. 300 gives AC, its low seven bits with the top bit
// set, and then 300 >> 7 = 02.
void putNumber(Bytes& out, std::uint64_t number) {
    for (; number >= 0x80; number >>= 7) out.push_back(std::byte(number | 0x80));
    out.push_back(std::byte(number));
}

void putBlob(Bytes& out, base::ByteSpan bytes) {
    putNumber(out, bytes.size());
    base::append(out, bytes);
}

void putText(Bytes& out, std::string_view text) { putBlob(out, base::asBytes(text)); }

Bytes& put(Bytes& out, Tag tag) {
    out.push_back(std::byte(tag));
    return out;
}

class ObjectWriter {
public:
    Bytes writeFile(base::Object& root) {
        // Written only for its side effects and then dropped, since the root is known to have
        // index 0. The parts below must keep the order in which the ObjectReader constructor takes
        // them.
        Bytes rootReference;
        writeObject(rootReference, &root, true);

        Bytes file = base::toBytes(ObjectFormat::magic);
        base::appendInt(file, ObjectFormat::version);
        putNumber(file, _typeIndexes.size());
        base::append(file, _typeTable);
        putNumber(file, _objects.size());
        for (const Entry& entry : _objects) putBlob(file, entry.body);
        return file;
    }

private:
    struct Entry {
        std::shared_ptr<base::Object> object;  ///< Held so that no other can take its address.
        Bytes body;                            ///< Stays empty for an object that nothing in the file owns.
        ObjectFormat::Progress progress;
    };

    // A type with a stored form is written as that form, one level deeper unless it is untyped or
    // empty. The mark is looked up on the original type because the form no longer shows it: a
    // weak_ptr becomes a shared_ptr here.
    void write(Bytes& out, View value, bool owning = true) {
        _gauge.descend([&] {
            const base::StoredForm* form = value.type->storedForm();
            if (!form) return writeByKind(out, value, owning);
            const base::Value stored = form->store(value.address);
            if (form->type().kind() == TypeKind::Untyped) return writeBox(out, stored);
            if (stored.empty()) return writeNull(out);
            write(out, stored.view(), !value.type->markers().find<NonOwning>());
        });
    }

    void writeByKind(Bytes& out, View value, bool owning) {
        const base::TypeOperations& ops = value.type->operations();
        switch (value.type->kind()) {
            case TypeKind::Bool: put(out, value.as<bool>() ? Tag::True : Tag::False); return;
            case TypeKind::Integer:
            case TypeKind::Enum: return writeInteger(out, ops.getInteger(value.address));
            case TypeKind::Real: return writeReal(out, value);
            case TypeKind::Text: return putText(put(out, Tag::Blob), value.as<std::string>());
            case TypeKind::Bytes: return putBlob(put(out, Tag::Blob), value.as<Bytes>());
            case TypeKind::Record:
            case TypeKind::Class: return writeFields(put(out, Tag::Record), value);
            case TypeKind::List:
            case TypeKind::Optional:
            case TypeKind::Map: return writeItems(out, value);
            case TypeKind::Shared:
                if (ops.getObject) return writeObject(out, ops.getObject(value.address), owning);
                if (void* pointee = ops.getPointee(value.address)) return write(out, {value.type->element(), pointee});
                return writeNull(out);
            case TypeKind::Reference: return writeEngineObject(out, ops.getObject(value.address));
            case TypeKind::TypeHandle:
                if (const auto* type = value.as<const base::Type*>()) return putType(put(out, Tag::Type), *type);
                return writeNull(out);
            case TypeKind::Untyped: return writeBox(out, value.as<base::Value>());
            case TypeKind::Interface: throw base::InvalidOperationError("Cannot store " + value.type->fullName());
        }
    }

    static void writeNull(Bytes& out) { put(out, Tag::Null); }

    // Zigzag keeps small negative numbers short: -2 becomes 3 and 2 becomes 4, one byte each,
    // where a plain -2 would take ten.
    static void writeInteger(Bytes& out, std::int64_t number) {
        putNumber(put(out, Tag::Integer), std::uint64_t(number) << 1 ^ std::uint64_t(number >> 63));
    }

    static void writeReal(Bytes& out, View value) {
        if (value.type == &base::typeOf<float>())
            base::appendInt(put(out, Tag::Float), std::bit_cast<std::uint32_t>(value.as<float>()));
        else
            base::appendInt(put(out, Tag::Double), std::bit_cast<std::uint64_t>(value.as<double>()));
    }

    static void writeEngineObject(Bytes& out, base::Object* referent) {
        const auto& name = engineReferenceResolver().name;
        if (!referent || !name) return writeNull(out);
        putText(put(out, Tag::EngineObject), name(*referent));
    }

    void writeItems(Bytes& out, View container) {
        const base::TypeOperations& ops = container.type->operations();
        const std::size_t count = ops.count(container.address);
        putNumber(put(out, ops.key ? Tag::Map : Tag::List), count);
        for (std::size_t i = 0; i < count; ++i) {
            // The count is already in the output, so a `beforeStore` that resizes this container
            // while an item is written would make the count wrong or the next index invalid.
            if (ops.count(container.address) != count)
                throw base::InvalidOperationError("A store hook changed the list that is being written");
            if (ops.key) putText(out, ops.key(container.address, i));
            write(out, {container.type->element(), ops.item(container.address, i)});
        }
    }

    // No field count or names are written here. The reader gets both from the type table, so this
    // loop and the one in `putType` must visit the same fields in the same order.
    void writeFields(Bytes& out, View owner) {
        putType(out, *owner.type);
        for (const base::Field* field : owner.type->allFields())
            if (field->stored) write(out, field->in(owner));
    }

    void writeBox(Bytes& out, const base::Value& box) {
        if (box.empty() || box.type()->markers().find<NeverBoxed>()) return writeNull(out);
        const View content = box.view();
        // An object brings its own class.
        if (!content.type->operations().getObject) putType(put(out, Tag::Box), *box.type());
        write(out, content);
    }

    // The index is given before the body is written, so a weak link from a child back to this
    // object already finds its number. A non-owning reference stops there, and the body is written
    // when an owner comes, if one does. A second owner adds only its depth check, while an owner
    // met during the object's own writing means a ring and throws.
    void writeObject(Bytes& out, base::Object* object, bool owning) {
        if (!object) return writeNull(out);
        const auto [found, isNew] = _objectIndexes.try_emplace(object, _objects.size());
        if (isNew) _objects.push_back({object->weak_from_this().lock()});
        putNumber(put(out, Tag::Object), found->second);
        if (!owning) return;

        Entry& entry = _objects[found->second];
        entry.progress.own(_gauge, [&] {
            const View whole = base::viewOf(*object);
            if (!whole.type->module() || !whole.type->operations().create)
                throw base::InvalidOperationError(whole.type->fullName() + " is not registered, or cannot be created");
            // Runs before the fields are written, so that what the hook changes in them is stored.
            object->beforeStore();
            writeFields(entry.body, whole);
        });
    }

    // The first use of a type takes the next index and adds its row, so rows lie in index order. A
    // type with 2 stored fields adds its name, the number 2, and two pairs of declaring type and
    // name.
    void putType(Bytes& out, const base::Type& type) {
        const auto [found, isNew] = _typeIndexes.try_emplace(&type, _typeIndexes.size());
        putNumber(out, found->second);
        if (!isNew) return;
        putText(_typeTable, type.qualifiedName());
        putNumber(_typeTable, std::ranges::count(type.allFields(), true, &base::Field::stored));
        for (const base::Field* field : type.allFields()) {
            if (!field->stored) continue;
            putText(_typeTable, field->declaringType->fullName());
            putText(_typeTable, field->name);
        }
    }

    ObjectFormat::DepthGauge<base::InvalidOperationError> _gauge;
    Bytes _typeTable;
    std::unordered_map<const base::Type*, std::size_t> _typeIndexes;
    // A deque, because `writeObject` holds a reference to its entry while nested calls append
    // more; a vector would move the entries as it grows.
    std::deque<Entry> _objects;
    std::unordered_map<const base::Object*, std::size_t> _objectIndexes;
};

}  // namespace

EngineReferenceResolver& engineReferenceResolver() {
    static base::Immortal<EngineReferenceResolver> resolver;
    return *resolver;
}

base::Bytes writeObject(base::Object& root) { return ObjectWriter().writeFile(root); }

}  // namespace Pb::Graph

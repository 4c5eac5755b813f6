/*
 * Rebuilds a graph of objects from the binary form. The ObjectReader constructor checks the header
 * and slices the input into a type table and one undecoded body per object, creating no objects
 * yet. `readRoot` then resolves the first object, and the references met in its fields resolve
 * further ones, so filling follows ownership depth first. Stored fields are matched to present
 * ones by name, and those without a match are skipped by their tags. The tables, the item budget
 * and the depth gauge serve the whole run, and `afterLoad` waits until the last object is filled.
 */
#include <bit>

#include "graph/storage/object_format.h"
#include "host/app/log.h"
#include "host/scene/object.h"

namespace Pb::Graph {
namespace {

using base::ByteReader;
using base::TypeKind;
using base::View;
using ObjectFormat::Tag;

[[noreturn]] void fail(const std::string& reason) { throw base::FormatError("Stored object is damaged: " + reason); }

[[noreturn]] void failToFit(const base::Type& wanted) { fail("a value does not fit " + wanted.pointee().fullName()); }

Tag takeTag(ByteReader& in) { return Tag{in.read<std::uint8_t>()}; }

// Seven bits a byte, lowest first, with the top bit set on all but the last: AC 02 gives 0x2c | 2
// << 7 = 300. Ten bytes cover 64 bits, so a tenth that still announces another ends in failure.
std::uint64_t takeNumber(ByteReader& in) {
    std::uint64_t number = 0;
    for (int shift = 0; shift < 64; shift += 7) {
        const std::uint64_t piece = in.read<std::uint8_t>();
        number |= (piece & 0x7f) << shift;
        if (piece < 0x80) return number;
    }
    fail("a number is too long");
}

base::ByteSpan takeBlob(ByteReader& in) { return in.take(takeNumber(in)); }

std::string_view takeText(ByteReader& in) { return base::asText(takeBlob(in)); }

// The returned reference is kept across nested reads, which works because the constructor sizes
// both tables once and nothing grows them later.
template <class Entry>
Entry& takeEntry(ByteReader& in, std::vector<Entry>& table) {
    const std::uint64_t index = takeNumber(in);
    if (index >= table.size()) fail("an index lies outside its table");
    return table[index];
}

/// Engine objects belong to their scenes and bundles, so no file may create one.
bool isStorableClass(const base::Type& type) {
    return type.operations().create && !base::typeOf<host::Object>().isAssignableFrom(type);
}

/// An object is created when a field that it fits first refers to it, and filled when one first owns it.
class ObjectReader {
public:
    ObjectReader(base::ByteSpan file, std::pmr::memory_resource* memory) : _itemsLeft(file.size()), _memory(memory) {
        if (!isStoredObject(file)) fail("it has no header");
        ByteReader in(file.subspan(ObjectFormat::magic.size()));
        if (const int version = in.read<std::uint8_t>(); version != ObjectFormat::version)
            throw base::FormatError(base::format("Stored object version {0} is not supported", version));

        _types.resize(takeCount(in));
        for (TypeEntry& type : _types) {
            type.name = takeText(in);
            type.known = base::findType(type.name);
            type.fieldNames.resize(takeCount(in));
            // Braces evaluate from left to right, so the declaring type is taken before the name,
            // as `putType` writes them.
            for (FieldName& field : type.fieldNames) field = {takeText(in), takeText(in)};
        }
        _objects.resize(takeCount(in));
        for (ObjectEntry& object : _objects) object.body = takeBlob(in);
        if (in.remaining() > 0) fail("bytes follow its end");
    }

    // The writer numbers the root before anything that it refers to, so it is the first object.
    // Hooks wait for all filling to end, since one may follow references to other objects. With a
    // root that owns A, which owns B, they run for B, A and then the root.
    std::shared_ptr<base::Object> readRoot(const base::Type& rootType) {
        if (_objects.empty() || !resolve(_objects.front(), rootType, true)) fail("it has no " + rootType.fullName());
        for (base::Object* object : _filled) object->afterLoad();
        return _objects.front().object;
    }

private:
    struct FieldName {
        std::string_view declaringType;
        std::string_view name;
    };

    /// The field that each stored one is read into; null for those to skip.
    using Binding = std::vector<const base::Field*>;

    struct TypeEntry {
        std::string_view name;
        const base::Type* known = nullptr;
        bool reported = false;
        std::vector<FieldName> fieldNames;
        std::unordered_map<const base::Type*, Binding> bindings;
    };

    struct ObjectEntry {
        base::ByteSpan body;
        std::shared_ptr<base::Object> object;
        ObjectFormat::Progress progress;
    };

    /// Every item takes at least a byte, so all counts together cannot exceed the size of the file.
    std::size_t takeCount(ByteReader& in) {
        const std::uint64_t count = takeNumber(in);
        // Lists are resized to their count before any item is read, so this bounds what a damaged
        // count can allocate. The budget is shared: of 100, a count of 60 leaves 40, and a later
        // 50 is refused even in another body.
        if (count > in.remaining() || count > _itemsLeft) fail("a count exceeds the data");
        _itemsLeft -= count;
        return count;
    }

    // Each call is one level of depth, as in the writer's `write`. The stored form is asked first,
    // since a type that has one was written as that form and not by its own kind. Pointers and
    // boxes must look at the tag before it is taken, so they branch off before `readTagged`.
    void read(ByteReader& in, View target, bool owning = true) {
        _gauge.descend([&] {
            if (const base::StoredForm* form = target.type->storedForm()) return readStoredForm(in, target, *form);
            const base::TypeOperations& ops = target.type->operations();
            if (ops.getPointee) return readPointee(in, target);
            if (target.type->kind() == TypeKind::Untyped) return readBox(in, target.as<base::Value>());
            readTagged(in, target, owning);
        });
    }

    void readTagged(ByteReader& in, View target, bool owning) {
        const base::Type& type = *target.type;
        const base::TypeOperations& ops = type.operations();
        const auto require = [&](bool fits) {
            if (!fits) failToFit(type);
        };
        switch (const Tag tag = takeTag(in)) {
            case Tag::Null: return require(base::Value().assignTo(target));
            case Tag::False:
            case Tag::True: return store(target, tag == Tag::True);
            case Tag::Integer: {
                require(ops.setInteger);
                const std::uint64_t zigzag = takeNumber(in);
                // Undoes the zigzag: 3 gives 1 ^ -1 = -2, and 4 gives 2 ^ 0 = 2.
                return ops.setInteger(target.address, static_cast<std::int64_t>(zigzag >> 1 ^ -(zigzag & 1)));
            }
            case Tag::Float: return store(target, std::bit_cast<float>(in.read<std::uint32_t>()));
            case Tag::Double: return store(target, std::bit_cast<double>(in.read<std::uint64_t>()));
            case Tag::Blob:
                if (type.kind() == TypeKind::Text) return store(target, std::string(takeText(in)));
                return store(target, base::toBytes(takeBlob(in)));
            case Tag::List: require(ops.count && !ops.key); return readList(in, target);
            case Tag::Map: require(ops.key); return readMap(in, target);
            case Tag::Record:
                require(type.kind() == TypeKind::Record || type.kind() == TypeKind::Class);
                return readFields(in, takeEntry(in, _types), target);
            case Tag::Object:
                require(type.kind() == TypeKind::Shared);
                return require(ops.setObject(target.address, resolve(takeEntry(in, _objects), type.pointee(), owning)));
            case Tag::Type: return store(target, takeEntry(in, _types).known);
            case Tag::EngineObject: require(type.kind() == TypeKind::Reference); return readEngineObject(in, target);
            default: failToFit(type);
        }
    }

    // Types must match exactly, with no conversion: a Float tag for a double field is refused.
    template <class T>
    static void store(View target, T value) {
        if (target.type != &base::typeOf<T>()) failToFit(*target.type);
        target.as<T>() = std::move(value);
    }

    static Tag peekTag(ByteReader in) { return takeTag(in); }

    // Reads the form into a temporary, which `form.load` converts. Object references are handled
    // apart so that the NonOwning mark of the field's own type reaches `resolve`. Without it, a
    // child's weak_ptr to its parent would count as an owner and be refused as a ring. The extra
    // `descend` matches the nested `write` on the writer's side.
    void readStoredForm(ByteReader& in, View target, const base::StoredForm& form) {
        const base::Type& formType = form.type();
        base::Value stored;
        if (formType.kind() == TypeKind::Shared && formType.operations().getObject) {
            const bool owning = !target.type->markers().find<NonOwning>();
            _gauge.descend([&] { stored = readObjectReference(in, formType.pointee(), owning); });
        } else if (formType.kind() == TypeKind::Untyped) {
            readBox(in, stored);
        } else {
            stored = readValue(in, formType);
        }
        form.load(target.address, stored);
    }

    std::shared_ptr<base::Object> readObjectReference(ByteReader& in, const base::Type& wanted, bool owning) {
        const Tag tag = takeTag(in);
        if (tag == Tag::Null) return nullptr;
        if (tag != Tag::Object) failToFit(wanted);
        base::Object* object = resolve(takeEntry(in, _objects), wanted, owning);
        // Joins the share count that the object already has; a new shared_ptr made from the raw
        // pointer would free it a second time.
        return object ? object->shared_from_this() : nullptr;
    }

    template <class T>
    base::Value readAs(ByteReader& in) {
        T value{};
        read(in, base::viewOf(value));
        return value;
    }

    base::Value readValue(ByteReader& in, const base::Type& type) {
        if (type.kind() == TypeKind::TypeHandle) return readAs<const base::Type*>(in);
        base::Value value = type.defaultValue();
        if (value.empty()) failToFit(type);
        read(in, value.view());
        return value;
    }

    // Engine references, object references and nulls stand bare, as their tags suffice; other
    // values follow a Box tag and their type. Passing `base::Value` as the wanted type is what
    // makes `resolve` refuse NeverBoxed classes.
    void readBox(ByteReader& in, base::Value& box) {
        box.reset();
        if (peekTag(in) == Tag::EngineObject) {
            box = readAs<host::Ref<host::Object>>(in);
        } else if (peekTag(in) != Tag::Box) {
            _gauge.descend([&] { box = readObjectReference(in, base::typeOf<base::Value>(), true); });
        } else {
            takeTag(in);
            const base::Type* type = knownOrReported(takeEntry(in, _types));
            // The value must still be passed over, or the next one would be read from the middle
            // of it.
            if (!type) return skip(in);
            box = readValue(in, *type);
        }
    }

    void readPointee(ByteReader& in, View pointer) {
        if (peekTag(in) == Tag::Null) return readTagged(in, pointer, true);
        const auto emplace = pointer.type->operations().emplacePointee;
        if (!emplace) failToFit(*pointer.type);
        read(in, {pointer.type->element(), emplace(pointer.address)});
    }

    // The name is taken before the resolver is looked at, so the position is right even without
    // one. An object that is not found or does not fit clears the reference and is no error.
    static void readEngineObject(ByteReader& in, View reference) {
        const std::string_view name = takeText(in);
        const auto& find = engineReferenceResolver().find;
        const auto setObject = reference.type->operations().setObject;
        if (!find || !setObject(reference.address, find(name, reference.type->pointee()).get()))
            setObject(reference.address, nullptr);
    }

    void readList(ByteReader& in, View list) {
        const base::TypeOperations& ops = list.type->operations();
        const std::size_t count = takeCount(in);
        ops.resize(list.address, 0);
        ops.resize(list.address, count);
        for (std::size_t i = 0; i < count; ++i) {
            // An array or an optional may have less room.
            if (i < ops.count(list.address))
                read(in, {list.type->element(), ops.item(list.address, i)});
            else
                skip(in);
        }
    }

    void readMap(ByteReader& in, View map) {
        const base::TypeOperations& ops = map.type->operations();
        ops.resize(map.address, 0);
        for (std::size_t left = takeCount(in); left > 0; --left)
            read(in, {map.type->element(), ops.itemByKey(map.address, takeText(in))});
    }

    // Walks the stored fields in file order; fields that the file lacks keep the value they have.
    // The binding is held by reference while nested reads may add others to the same map. An
    // unordered_map leaves its elements in place when it grows, so a replacement container must do
    // so too.
    void readFields(ByteReader& in, TypeEntry& stored, View owner) {
        for (const base::Field* field : bind(stored, *owner.type)) {
            if (field)
                read(in, field->in(owner));
            else
                skip(in);
        }
    }

    // Searches once for each pair of stored and present type. The declaring type is compared too,
    // as a base and a derived class may each have a field of the same name.
    static const Binding& bind(TypeEntry& stored, const base::Type& type) {
        const auto [found, isNew] = stored.bindings.try_emplace(&type);
        if (!isNew) return found->second;
        for (const FieldName& wanted : stored.fieldNames) {
            const auto fields = type.allFields();
            const auto field = std::ranges::find_if(fields, [&](const base::Field* each) {
                return each->stored && each->name == wanted.name &&
                       each->declaringType->fullName() == wanted.declaringType;
            });
            found->second.push_back(field == fields.end() ? nullptr : *field);
        }
        return found->second;
    }

    // Counts depth like `read`, so that nested unknown values cannot recurse without bound.
    void skip(ByteReader& in) {
        _gauge.descend([&] { skipAfter(takeTag(in), in); });
    }

    // An object index is passed over without being resolved, so skipping creates nothing. A record
    // has no count of its own and relies on the type table for its number of fields.
    void skipAfter(Tag tag, ByteReader& in) {
        switch (tag) {
            case Tag::Null:
            case Tag::False:
            case Tag::True: return;
            case Tag::Integer:
            case Tag::Object:
            case Tag::Type: takeNumber(in); return;
            case Tag::Float: in.take(4); return;
            case Tag::Double: in.take(8); return;
            case Tag::Blob:
            case Tag::EngineObject: takeBlob(in); return;
            case Tag::Box: takeNumber(in); return skip(in);
            case Tag::List:
            case Tag::Map:
                for (std::size_t left = takeCount(in); left > 0; --left) {
                    if (tag == Tag::Map) takeBlob(in);
                    skip(in);
                }
                return;
            case Tag::Record:
                for (std::size_t left = takeEntry(in, _types).fieldNames.size(); left > 0; --left) skip(in);
                return;
        }
        fail("a tag is unknown");
    }

    static const base::Type* knownOrReported(TypeEntry& type) {
        if (!type.known && !std::exchange(type.reported, true))
            host::logError("The stored type " + std::string(type.name) + " is unknown; its values read as null");
        return type.known;
    }

    // Gives null for an object without a body or of an unknown class, and throws for one that does
    // not fit. The check is repeated at each reference because each may want another type. A
    // non-owning reference can create the object but does not fill it; the first owner does, and
    // later owners only have their depth checked.
    base::Object* resolve(ObjectEntry& entry, const base::Type& wanted, bool owning) {
        if (entry.body.empty()) return nullptr;
        ByteReader body(entry.body);
        TypeEntry& stored = takeEntry(body, _types);
        const base::Type* type = knownOrReported(stored);
        if (!type) return nullptr;
        const bool refusesBox = wanted.kind() == TypeKind::Untyped && type->markers().find<NeverBoxed>();
        if (refusesBox || !isStorableClass(*type) || !wanted.isAssignableFrom(*type))
            fail(type->fullName() + " cannot be stored as " + wanted.fullName());

        // Kept in the entry before any field is read, so that a link back from a child finds this
        // same instance.
        if (!entry.object) entry.object = type->create(_memory);
        if (owning) {
            entry.progress.own(_gauge, [&] {
                // The cast yields the start of the whole object, which is what `type` describes;
                // its Object base may lie elsewhere.
                readFields(body, stored, {type, dynamic_cast<void*>(entry.object.get())});
                if (body.remaining() > 0) fail("bytes follow the fields of " + type->fullName());
                _filled.push_back(entry.object.get());
            });
        }
        return entry.object.get();
    }

    std::size_t _itemsLeft;
    std::pmr::memory_resource* _memory;
    ObjectFormat::DepthGauge<base::FormatError> _gauge;
    std::vector<TypeEntry> _types;
    // Holds a share of each created object until the reader is gone, so one that only weak
    // pointers refer to is freed then.
    std::vector<ObjectEntry> _objects;
    std::vector<base::Object*> _filled;  ///< Owned objects before their owners.
};

}  // namespace

bool isStoredObject(base::ByteSpan bytes) { return base::asText(bytes).starts_with(ObjectFormat::magic); }

// `bytes` must stay in place during the call, as names and bodies are views into it.
std::shared_ptr<base::Object> readObject(base::ByteSpan bytes, const base::Type& rootType,
                                         std::pmr::memory_resource* memory) {
    return ObjectReader(bytes, memory).readRoot(rootType);
}

}  // namespace Pb::Graph

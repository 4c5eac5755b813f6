/*
 * Turns described values into JSON and back, driven by the Type and Field descriptions of a value
 * rather than by code for its class. Writing walks a View by recursion and builds a Json; reading
 * takes a text through a nesting check and the parser's events into a Json, which then fills a
 * target View. For types that readsStraight accepts, a second path fills the target from the
 * events themselves and returns false where the result could differ, so that the caller can read
 * again through a document. Both paths convert single values with the same Reader, which keeps
 * their answers alike. Bad input is reported as FormatError, by which time the target may be
 * partly filled.
 */
#include "base/json.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>
#include <type_traits>

#include "base/enum_text.h"
#include "base/number.h"
#include "base/scope_exit.h"

namespace base {
namespace {

// Bounds the writer's recursion and the brackets of an incoming text alike: 200 open levels pass,
// the 201st throws.
constexpr int maximumDepth = 200;
// Writer and reader share this key, so changing it would make the reader overlook the type names
// in documents that are already stored.
constexpr const char* typeKey = "$type";

// Builds the Json for one value by recursion. The depth count lives in the instance and the
// references are held by reference, so a Writer serves one walk at a time and must not outlive the
// JsonReferences it was given.
class Writer {
public:
    explicit Writer(const JsonReferences& references) : _references(references) {}

    Json write(View value) {
        // Armed before the count goes up, so that the level is given back on return and on a throw
        // alike. The limit counts calls rather than brackets: an optional uses a level for itself
        // and another for its content.
        const ScopeExit leave([this] { --_depth; });
        if (++_depth > maximumDepth) throw FormatError("The objects nest too deeply, or form a cycle");
        if (const StoredForm* form = value.type->storedForm()) {
            // The local must stay alive while its view is written, since the view points into it.
            // The nested write() looks at the stored type afresh, so that type may have a stored
            // form of its own.
            const Value stored = form->store(value.address);
            return stored.empty() ? Json() : write(stored.view());
        }
        const TypeOperations& ops = value.type->operations();
        switch (value.type->kind()) {
            case TypeKind::Bool: return value.as<bool>();
            case TypeKind::Integer:
            case TypeKind::Enum:
                // getInteger hands out signed 64 bits for either kind. The cast below restores a
                // large unsigned value: one held as -1 is written as 18446744073709551615.
                if (ops.isSigned) return ops.getInteger(value.address);
                return static_cast<std::uint64_t>(ops.getInteger(value.address));
            case TypeKind::Real: return writeReal(value);
            case TypeKind::Text: return value.as<std::string>();
            case TypeKind::Bytes: return toBase64(value.as<Bytes>());
            case TypeKind::Record:
            case TypeKind::Class:
            case TypeKind::Interface: return writeFields(value, Json::object());
            case TypeKind::List:
            case TypeKind::Optional:
            case TypeKind::Map: return writeItems(value);
            case TypeKind::Shared: return writeShared(value);
            case TypeKind::Reference: {
                // The fields of the referent are not walked here, so two objects that refer to
                // each other do not recurse through this case. Without a callback, or without a
                // referent, null is written.
                Object* referent = ops.getObject(value.address);
                return referent && _references.write ? _references.write(*referent) : Json();
            }
            case TypeKind::TypeHandle:
                return value.as<const Type*>() ? Json(value.as<const Type*>()->qualifiedName()) : Json();
            case TypeKind::Untyped: return writeBox(value.as<Value>());
        }
        return {};
    }

private:
    /// Through the shortest text, so that 0.1f is not written as 0.10000000149011612.
    static Json writeReal(View value) {
        const std::string text = Value::copyOf(value).toText();
        const double number = parse<double>(text);
        // JSON has no number for NaN or the infinities, so those stay texts such as "NaN", which
        // readReal parses back.
        return std::isfinite(number) ? Json(number) : Json(text);
    }

    Json writeFields(View value, Json json) {
        // Runs before any field is read, so that what the object updates in it is what gets
        // written.
        if (Object* object = value.object()) object->beforeStore();
        for (const Field* field : value.type->allFields())
            if (field->stored) json[field->name] = write(field->in(value));
        return json;
    }

    Json writeItems(View container) {
        const TypeOperations& ops = container.type->operations();
        const std::size_t count = ops.count(container.address);
        const auto item = [&](std::size_t i) {
            return write({container.type->element(), ops.item(container.address, i)});
        };
        if (container.type->kind() == TypeKind::Optional) return count ? item(0) : Json();
        // A container with a key function becomes an object, one without becomes an array, and an
        // empty one still gives {} or []. An array index equal to the current size makes the
        // library append, so the loop has to count upwards from 0.
        Json json = ops.key ? Json::object() : Json::array();
        for (std::size_t i = 0; i < count; ++i) (ops.key ? json[ops.key(container.address, i)] : json[i]) = item(i);
        return json;
    }

    Json writeShared(View pointer) {
        const TypeOperations& ops = pointer.type->operations();
        // A pointee that is reached through getPointee is written as its declared element type and
        // carries no type name. Other shared values hold an Object, whose actual class may be
        // derived from the declared one.
        if (ops.getPointee) {
            void* pointee = ops.getPointee(pointer.address);
            return pointee ? write({pointer.type->element(), pointee}) : Json();
        }
        Object* object = ops.getObject(pointer.address);
        if (!object) return {};
        pointer.type->element();  // Describes the declared class, which need not be registered.
        const View whole = viewOf(*object);
        // An object of exactly the declared class needs no "$type", because readShared falls back
        // to that class. A derived one gets the name as its first member, with its fields beside
        // it in the same object.
        if (whole.type == pointer.type->element()) return write(whole);
        return writeFields(whole, {{typeKey, whole.type->qualifiedName()}});
    }

    // The content sits under "value" rather than beside the type name, because it may be a number,
    // a text or an array, which has no room for one. An empty box is null.
    Json writeBox(const Value& box) {
        if (box.empty()) return {};
        return {{typeKey, box.type()->qualifiedName()}, {"value", write(box.view())}};
    }

    const JsonReferences& _references;
    int _depth = 0;
};

/// Reads a document into described objects. Over a `Json` that it owns (`Document` not const), it moves texts out
/// rather than copying them; the document is then only fit to be destroyed.
template <class Document>
class Reader {
    // Picks between moving texts out of the document and copying them; Members carries the same
    // constness to the code that walks an object's members.
    static constexpr bool owned = !std::is_const_v<Document>;
    using Members = std::conditional_t<owned, Json::object_t, const Json::object_t>;

public:
    explicit Reader(const JsonReferences& references) : _references(references) {}

    // A stored form is asked first, even for null, since the form's own type decides what null
    // means there. Otherwise null puts the type's default into the target, so the cases of the
    // switch never meet a null.
    void read(Document& json, View target) {
        if (const StoredForm* form = target.type->storedForm()) return readStoredForm(json, target, *form);
        if (json.is_null()) return reset(target);
        switch (target.type->kind()) {
            case TypeKind::Bool: target.as<bool>() = expect(json, json.is_boolean(), "true or false"); break;
            case TypeKind::Integer:
            case TypeKind::Enum: readInteger(json, target); break;
            case TypeKind::Real: readReal(json, target); break;
            case TypeKind::Text: readText(json, target.as<std::string>()); break;
            case TypeKind::Bytes: target.as<Bytes>() = fromBase64(text(json)); break;
            case TypeKind::Record:
            case TypeKind::Class:
            case TypeKind::Interface: readFields(json, target); break;
            case TypeKind::List: readList(json, target); break;
            case TypeKind::Optional:
                // The item must exist before it can be read in place, so the optional is given its
                // one item first.
                target.type->operations().resize(target.address, 1);
                read(json, {target.type->element(), target.type->operations().item(target.address, 0)});
                break;
            case TypeKind::Map: readMap(json, target); break;
            case TypeKind::Shared: readShared(json, target); break;
            case TypeKind::Reference: readReference(json, target); break;
            case TypeKind::TypeHandle: target.as<const Type*>() = findType(text(json)); break;
            case TypeKind::Untyped: target.as<Value>() = readBox(json); break;
        }
    }

private:
    // Returns the document so that the check can stand inside an assignment, as for Bool: a wrong
    // kind throws before the target is touched.
    static Document& expect(Document& json, bool met, std::string_view what) {
        if (!met) throw FormatError(format("expected {0}, found {1}", what, json.type_name()));
        return json;
    }

    static const std::string& text(const Json& json) {
        if (!json.is_string()) throw FormatError(format("expected a text, found {0}", json.type_name()));
        return json.get_ref<const std::string&>();
    }

    static void readText(Document& json, std::string& target) {
        // The kind is checked before the text is taken, because get_ref reports a mismatch with
        // the library's own exception, which readMember does not catch and so could not give a
        // path.
        const std::string& checked = text(json);
        if constexpr (owned)
            target = std::move(json.template get_ref<std::string&>());
        else
            target = checked;
    }

    static void reset(View target) {
        if (!target.type->defaultValue().assignTo(target)) throw FormatError("cannot be null");
    }

    // The end iterator stands both for a document that is no object and for an object without the
    // name, so one error covers the two. The result is a registered type and never null.
    static const Type& namedType(const Json& json) {
        const auto name = json.is_object() ? json.find(typeKey) : json.end();
        if (name == json.end())
            throw FormatError(format("expected an object with \"$type\", found {0}", json.type_name()));
        const Type* type = findType(text(*name));
        if (!type) throw FormatError("unknown type " + text(*name));
        return *type;
    }

    // The type name may come from the text, so it is checked against the declared type before
    // anything is made. Types without a create operation are refused as well.
    static std::shared_ptr<Object> create(const Type& type, const Type& declared) {
        if (!declared.isAssignableFrom(type) || !type.operations().create)
            throw FormatError(format("{0} cannot be made for {1}", type.fullName(), declared.fullName()));
        return type.create();
    }

    static void readInteger(const Json& json, View target) {
        const TypeOperations& ops = target.type->operations();
        // Stays empty for a number whose sign does not suit the target, and the error is raised at
        // the end. An unsigned number above the signed maximum turns negative in get:
        // 18446744073709551615 becomes -1, which a signed target refuses and an unsigned one takes
        // as its bit pattern. A number written as -1 is refused by an unsigned target.
        std::optional<std::int64_t> value;
        if (json.is_string() && target.type->kind() == TypeKind::Enum)
            value = parseEnum(*target.type, text(json));
        else if (!json.is_number_integer())
            throw FormatError(format("expected a whole number, found {0}", json.type_name()));
        else if (json.is_number_unsigned())
            value =
                ops.isSigned && json.get<std::int64_t>() < 0 ? std::nullopt : std::optional(json.get<std::int64_t>());
        else if (ops.isSigned || json.get<std::int64_t>() >= 0)
            value = json.get<std::int64_t>();
        // A closed enumeration takes just its listed members, whether they were given by name or
        // by number.
        if (value && target.type->isClosed()) {
            const auto members = target.type->enumMembers();
            if (std::ranges::find(members, *value, &EnumMember::value) == members.end()) value.reset();
        }

        // The range is checked by trial: the value is stored, read back and compared. If 300 is
        // cut to eight bits it comes back as 44, so the previous value is restored and the error
        // raised. An empty value equals nothing and takes the same way out.
        const std::int64_t previous = ops.getInteger(target.address);
        if (value) ops.setInteger(target.address, *value);
        if (value == ops.getInteger(target.address)) return;
        ops.setInteger(target.address, previous);
        if (target.type->kind() == TypeKind::Enum)
            throw FormatError(
                format("{0} is no {1}, {2}", jsonText(json), target.type->fullName(), allowedEnumNames(*target.type)));
        throw FormatError(format("{0} is no {1}", jsonText(json), target.type->fullName()));
    }

    static void readReal(const Json& json, View target) {
        if (!json.is_string() && !json.is_number())
            throw FormatError(format("expected a number, found {0}", json.type_name()));
        const double value = json.is_string() ? parse<double>(text(json)) : json.get<double>();
        // The size of the target tells double from float. A float gets the nearest value to the
        // parsed double, so 0.1 gives 0.1f again.
        if (target.type->operations().size == sizeof(double))
            target.as<double>() = value;
        else
            target.as<float>() = static_cast<float>(value);
    }

    // Each level puts its own name in front while the error travels outwards, which builds a path
    // such as "items: 3: size: expected a whole number, found string".
    void readMember(Document& json, View target, std::string_view name) {
        try {
            read(json, target);
        } catch (const FormatError& error) {
            throw FormatError(format("{0}: {1}", name, error.what()));
        }
    }

    void readStoredForm(Document& json, View target, const StoredForm& form) {
        // The document is read into a fresh value of the form's type, and the target changes only
        // in load(), after that read has succeeded.
        Value stored = form.type().defaultValue();
        if (stored.empty())
            throw InvalidOperationError("The stored form of " + target.type->fullName() + " is no value");
        read(json, stored.view());
        form.load(target.address, stored);
    }

    /// The member of that name, or null. Members are mostly stored in the order of the fields, so the search starts
    /// after the member that was found last, and a record of n fields is read in n steps rather than n squared.
    static Document* findMember(Document& object, std::string_view name, std::size_t& next) {
        auto& members = object.template get_ref<Members&>();
        const std::size_t count = members.size();
        // Goes round the members once, starting at `next` and wrapping at the end. With members a,
        // b, c and fields in the same order, each search succeeds at its first step and `next`
        // runs 0, 1, 2, 0. A miss costs a full round and leaves `next` alone, so one absent member
        // does not spoil the place for the following fields.
        for (std::size_t step = 0, i = next; step < count; ++step, i = i + 1 == count ? 0 : i + 1) {
            auto& member = *(members.begin() + static_cast<std::ptrdiff_t>(i));
            if (member.first != name) continue;
            next = i + 1 == count ? 0 : i + 1;
            return &member.second;
        }
        return nullptr;
    }

    void readFields(Document& json, View target) {
        // Records may also be given as arrays, such as [1, 2] for its first two stored fields;
        // classes and interfaces must be objects.
        const bool positional = json.is_array() && target.type->kind() == TypeKind::Record;
        expect(json, positional || json.is_object(), "an object");
        std::size_t position = 0, next = 0;
        for (const Field* field : target.type->allFields()) {
            if (!field->stored) continue;
            // `position` counts stored fields only, so the others take up no place in the array.
            // Fields past the end of a shorter array, like fields without a member, keep the value
            // the target already had.
            if (positional && position < json.size())
                readMember(json[position++], field->in(target), field->name);
            else if (positional)
                continue;
            else if (Document* member = findMember(json, field->name, next))
                readMember(*member, field->in(target), field->name);
            else if (const auto* former = field->markers.find<FormerMember>())
                readFormerMember(json, target, *field, *former);
        }
        if (positional && position < json.size()) throw FormatError("too many items for " + target.type->fullName());
        // Comes last, when the fields of this object and those nested in it have been read.
        if (Object* object = target.object()) object->afterLoad();
    }

    void readFormerMember(Document& json, View target, const Field& field, const FormerMember& former) {
        // Has its own starting point, so that looking for the old name does not move the caller's
        // place among the current members.
        std::size_t from = 0;
        Document* member = findMember(json, former.name, from);
        if (!member) return;
        // The old member is read in its old type and converted afterwards, so errors in it are
        // reported under the old name.
        Value stored = former.type().defaultValue();
        readMember(*member, stored.view(), former.name);
        field.set(target, former.convert(stored));
    }

    void readList(Document& json, View list) {
        const TypeOperations& ops = list.type->operations();
        expect(json, json.is_array(), "an array");
        // Emptied first, so that no item keeps parts of an earlier one when the document leaves
        // out some of its fields.
        ops.resize(list.address, 0);
        ops.resize(list.address, json.size());
        // Resizing may stop short for a list that cannot take that many items, and reading on
        // would then pass its end.
        if (ops.count(list.address) < json.size()) throw FormatError("too many items");
        for (std::size_t i = 0; i < json.size(); ++i)
            readMember(json[i], {list.type->element(), ops.item(list.address, i)}, std::to_string(i));
    }

    void readMap(Document& json, View map) {
        const TypeOperations& ops = map.type->operations();
        expect(json, json.is_object(), "an object");
        // Entries that are missing from the document must not survive, so the map is emptied
        // before the keys are added one by one.
        ops.resize(map.address, 0);
        for (auto& [key, item] : json.template get_ref<Members&>())
            readMember(item, {map.type->element(), ops.itemByKey(map.address, key)}, key);
    }

    void readShared(Document& json, View pointer) {
        const TypeOperations& ops = pointer.type->operations();
        const Type& declared = *pointer.type->element();
        if (ops.getPointee) {
            // Without a way to make the pointee there is nothing to read into. No "$type" is
            // looked for here, as writeShared gives none to such values.
            if (!ops.emplacePointee) throw FormatError("cannot make " + declared.fullName());
            return read(json, {&declared, ops.emplacePointee(pointer.address)});
        }
        const Type& type = json.contains(typeKey) ? namedType(json) : declared;
        const std::shared_ptr<Object> object = create(type, declared);
        // The fields are described for the concrete class, so the address must be that of the
        // whole object; the cast to void* finds it even when the Object base does not lie at the
        // start.
        read(json, {&type, dynamic_cast<void*>(object.get())});
        ops.setObject(pointer.address, object.get());
    }

    void readReference(const Json& json, View reference) {
        const Type& wanted = *reference.type->element();
        // The callback turns the document into an object of the wanted type; without one the
        // referent is null. A null in the document does not get this far, since read() deals with
        // it before.
        const std::shared_ptr<Object> referent = _references.read ? _references.read(json, wanted) : nullptr;
        if (!reference.type->operations().setObject(reference.address, referent.get()))
            throw FormatError(jsonText(json) + " is no " + wanted.fullName());
    }

    Value readBox(Document& json) {
        const Type& type = namedType(json);
        const auto found = json.find("value");
        if (found == json.end()) throw FormatError("expected an object with \"value\", found object");
        Document& content = *found;
        // A class is made as a shared object and boxed as such, while other types are boxed by
        // value, starting from their default.
        if (type.kind() == TypeKind::Class) {
            const std::shared_ptr<Object> object = create(type, type);
            read(content, viewOf(*object));
            return object;
        }
        // A type handle is filled from the name at once instead of from its default. A box that is
        // still empty afterwards has no content to read into and is returned as it is.
        Value box = type.kind() == TypeKind::TypeHandle ? Value(findType(text(content))) : type.defaultValue();
        if (!box.empty()) read(content, box.view());
        return box;
    }

    const JsonReferences& _references;
};

/// Where the text that opens at `quote` ends: past its closing quote, or at the end of `text` for one left open. Texts
/// are most of a document, so they are skipped a quote at a time rather than a byte at a time.
std::size_t pastText(std::string_view text, std::size_t quote) {
    for (std::size_t from = quote + 1;;) {
        const void* found = std::memchr(text.data() + from, '"', text.size() - from);
        if (!found) return text.size();
        const std::size_t close = static_cast<const char*>(found) - text.data();
        // Counts the backslashes right before the quote without going back past the opening one.
        // An even number are escaped backslashes and the quote closes the text; an odd number
        // leaves one that escapes the quote. In "a\"b" the inner quote has one before it, so the
        // search goes on to the last.
        std::size_t escapes = 0;
        while (close - escapes > quote + 1 && text[close - escapes - 1] == '\\') ++escapes;
        if (escapes % 2 == 0) return close + 1;
        from = close + 1;
    }
}

/// Checked ahead of the parser, since the library copies and prints documents by recursion.
void checkNesting(std::string_view text) {
    int depth = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Brackets inside a text do not nest, so the whole text is stepped over.
        if (c == '"') {
            i = pastText(text, i);
            continue;
        }
        // A closing bracket without an opening one just lowers the count; the parser stops at it
        // later with its own report.
        if (c == ']' || c == '}')
            --depth;
        else if ((c == '[' || c == '{') && ++depth > maximumDepth)
            throw FormatError("The JSON text nests too deeply");
        ++i;
    }
}

/// The parser's report without its own error number.
std::string malformed(const nlohmann::detail::exception& error) {
    // The library's messages begin with a tag in square brackets, and the rest keeps its leading
    // space, hence none after the colon in the pattern. If there is no bracket, find gives npos,
    // which plus one is 0, so the whole message stays.
    const std::string_view what = error.what();
    return format("Malformed JSON:{0}", what.substr(what.find(']') + 1));
}

/// Builds the document from the parser's events. Items and members wait on two stacks that are reused, and each array
/// or object is made once at its final size when it closes: growing them item by item would allocate and free a trail
/// of small blocks for each of them.
class DocumentBuilder {
public:
    bool null() { return add(nullptr); }
    bool boolean(bool value) { return add(value); }
    bool number_integer(Json::number_integer_t value) { return add(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return add(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return add(value); }
    /// `value` is the lexer's buffer, which it reuses: a copy takes exactly the room that the text needs.
    bool string(Json::string_t& value) { return add(value); }
    bool binary(Json::binary_t& value) { return add(std::move(value)); }

    bool start_object(std::size_t) {
        // Notes how high both stacks are, so that the end event knows which entries belong to this
        // object. For {"a":[1,2],"b":3} the array opens at 0 items and 1 key, takes 1 and 2 off
        // the stack and puts itself there as one item; the object then closes over two keys and
        // two items.
        _open.push_back({_items.size(), _keys.size()});
        return true;
    }
    bool key(Json::string_t& name) {
        _keys.push_back(name);
        return true;
    }
    bool end_object() {
        const Open open = close();
        Json::object_t members;
        members.reserve(_keys.size() - open.keys);
        // Each key has one finished value by now, nested ones having shrunk to a single item, so
        // keys and items run in step from their two starting points.
        for (std::size_t i = open.keys, item = open.items; i < _keys.size(); ++i, ++item) {
            // A repeated name keeps its first place and takes the last value.
            const auto same =
                std::ranges::find_if(members, [&](const auto& member) { return member.first == _keys[i]; });
            if (same != members.end())
                same->second = std::move(_items[item]);
            else
                members.emplace_back(std::move(_keys[i]), std::move(_items[item]));
        }
        // Drops the emptied entries before the finished object is added, which lands where its
        // first member was and so counts as one item of the parent.
        _keys.resize(open.keys);
        _items.resize(open.items);
        return add(std::move(members));
    }

    bool start_array(std::size_t) {
        _open.push_back({_items.size(), _keys.size()});
        return true;
    }
    bool end_array() {
        const Open open = close();
        Json::array_t items(std::make_move_iterator(_items.begin() + static_cast<std::ptrdiff_t>(open.items)),
                            std::make_move_iterator(_items.end()));
        _items.resize(open.items);
        return add(std::move(items));
    }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // Only kept here, since returning false merely ends the parse; take() raises it. Calling
        // take() is therefore what tells a caller that the text was malformed.
        _error = malformed(error);
        return false;
    }

    Json take() {
        if (!_error.empty()) throw FormatError(_error);
        return _items.empty() ? Json() : std::move(_items.front());
    }

private:
    struct Open {
        std::size_t items, keys;  ///< Where the open array's or object's own begin on the stacks.
    };

    template <class T>
    bool add(T&& value) {
        _items.emplace_back(std::forward<T>(value));
        return true;
    }

    Open close() {
        const Open open = _open.back();
        _open.pop_back();
        return open;
    }

    std::vector<Json> _items;
    std::vector<std::string> _keys;
    std::vector<Open> _open;
    std::string _error;
};

/// Raised inside the parser's events where a direct read could differ from a read through a document.
struct Unsure {};

/// Reads the parser's events straight into a target that was just made, with no document in between: a large text
/// would otherwise be held twice, as some hundred thousand small blocks of the document beside the target's own, and
/// freeing those costs more than their share as the text grows. Only the types that `readsStraight` accepts, so that
/// every value lands where the document's reader would put it. Whatever that reader would answer differently or with
/// an error (a repeated member, which it reads from its last value into a fresh field; a value of the wrong kind; too
/// many items) raises `Unsure`, and the caller starts again through a document, which then gives the very same error.
class StraightReader {
public:
    explicit StraightReader(View target) : _root(target) {}

    bool null() { return scalar(Json()); }
    bool boolean(bool value) { return scalar(Json(value)); }
    bool number_integer(Json::number_integer_t value) { return scalar(Json(value)); }
    bool number_unsigned(Json::number_unsigned_t value) { return scalar(Json(value)); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return scalar(Json(value)); }
    bool string(Json::string_t& value) {
        View target = place();
        if (!target) return true;
        // An optional or shared text is opened up first, so that the common case copies straight
        // into the string without a Json in between.
        target = unwrap(target);
        if (target.type->kind() == TypeKind::Text && !target.type->storedForm())
            target.as<std::string>() = value;
        else
            readScalar(Json(value), target);
        return true;
    }
    bool binary(Json::binary_t&) { throw Unsure(); }

    bool start_object(std::size_t) {
        const View target = open();
        if (!target) return true;
        // Maps and classes do not get past readsStraight, so any other kind here is a mismatch,
        // which the document's reader has to report.
        if (target.type->kind() != TypeKind::Record) throw Unsure();
        _frames.push_back({Frame::Members, target, _seen.size()});
        // Adds one cleared flag per field, stored or not, so that a flag can be found by the
        // field's index. close() cuts them off again.
        _seen.resize(_seen.size() + target.type->allFields().size());
        return true;
    }
    bool key(Json::string_t& name) {
        Frame& frame = _frames.back();
        if (frame.kind == Frame::Skipped) return true;
        const auto fields = frame.target.type->allFields();
        // Stays null for a name that matches no stored field, which makes the value that follows
        // be skipped.
        frame.member = {};
        for (std::size_t step = 0, i = frame.next; step < fields.size();
             ++step, i = i + 1 == fields.size() ? 0 : i + 1) {
            const Field& field = *fields[i];
            if (!field.stored || field.name != name) continue;
            if (_seen[frame.seen + i]) throw Unsure();
            _seen[frame.seen + i] = true;
            frame.next = i + 1 == fields.size() ? 0 : i + 1;
            frame.member = field.in(frame.target);
            break;
        }
        return true;
    }
    bool end_object() { return close(); }

    bool start_array(std::size_t) {
        const View target = open();
        if (!target) return true;
        if (target.type->kind() == TypeKind::List) {
            // Starts empty and grows item by item, because the parser does not tell the length of
            // an array ahead.
            target.type->operations().resize(target.address, 0);
            _frames.push_back({Frame::Items, target, _seen.size()});
        } else if (target.type->kind() == TypeKind::Record) {
            _frames.push_back({Frame::Fields, target, _seen.size()});
        } else {
            throw Unsure();
        }
        return true;
    }
    bool end_array() { return close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) {
        // Thrown rather than kept, so a malformed text leaves readStraight as an error and not as
        // false.
        throw FormatError(malformed(error));
    }

private:
    struct Frame {
        enum Kind { Members, Fields, Items, Skipped } kind;
        View target;           ///< Null while skipped.
        std::size_t seen;      ///< Where its own flags begin in `_seen`, one per field of a record read from members.
        std::size_t next = 0;  ///< The field after the one found last, or the next field or item to read.
        View member{};         ///< Where the value after the last key goes; null for an unknown member.
    };

    /// Where the value that begins now goes; null for one that is skipped.
    View place() {
        // The target is handed out once; place() leaves a null view behind, here and for a member,
        // so that no second value can land in it.
        if (_frames.empty()) return std::exchange(_root, {});
        Frame& frame = _frames.back();
        switch (frame.kind) {
            case Frame::Members: return std::exchange(frame.member, {});
            case Frame::Fields: {
                const auto fields = frame.target.type->allFields();
                while (frame.next < fields.size() && !fields[frame.next]->stored) ++frame.next;
                if (frame.next == fields.size()) throw Unsure();
                return fields[frame.next++]->in(frame.target);
            }
            case Frame::Items: {
                const TypeOperations& ops = frame.target.type->operations();
                const std::size_t index = frame.next++;
                // Growing may move the items of a list, yet no open frame points at a stale one: a
                // list grows only when its next item begins, and by then the frames of the item
                // before have closed. Room that is already there is used as it is.
                if (ops.count(frame.target.address) <= index) ops.resize(frame.target.address, index + 1);
                if (ops.count(frame.target.address) <= index) throw Unsure();
                return {frame.target.type->element(), ops.item(frame.target.address, index)};
            }
            case Frame::Skipped: break;
        }
        return {};
    }

    /// The target of an array or object that begins now, past any optional or shared value that holds it.
    View open() {
        const View target = place();
        if (target) return unwrap(target);
        // A skipped array or object still needs a frame, so that its end event closes itself and
        // not the parent. Whatever is nested in it gets a null place and is skipped too.
        _frames.push_back({Frame::Skipped, {}, _seen.size()});
        return {};
    }

    bool close() {
        _seen.resize(_frames.back().seen);
        _frames.pop_back();
        return true;
    }

    /// What a value that is not null fills: an optional or a shared value is given its content first.
    static View unwrap(View target) {
        // Loops because the layers may be stacked, such as an optional list item that holds a
        // shared record. emplacePointee is called unchecked, which relies on readsStraight having
        // asked for it.
        for (;;) {
            const TypeOperations& ops = target.type->operations();
            if (target.type->kind() == TypeKind::Optional) {
                ops.resize(target.address, 1);
                target = {target.type->element(), ops.item(target.address, 0)};
            } else if (target.type->kind() == TypeKind::Shared) {
                target = {target.type->element(), ops.emplacePointee(target.address)};
            } else {
                return target;
            }
        }
    }

    bool scalar(const Json& value) {
        // Not unwrapped here: null has to reset the optional or shared value itself, and for other
        // values the Reader opens the layers.
        if (const View target = place()) readScalar(value, target);
        return true;
    }

    static void readScalar(const Json& value, View target) {
        // Single values need no reference callbacks, as readsStraight refuses reference types.
        static const JsonReferences none;
        try {
            Reader<const Json>(none).read(value, target);
        } catch (const FormatError&) {
            throw Unsure();
        }
    }

    View _root;
    std::vector<Frame> _frames;
    std::vector<bool> _seen;
};

bool readsStraight(const Type& type, std::vector<const Type*>& seen) {
    // A type met again, as in a record with a list of its own kind, is still being judged or has
    // passed. Answering true is right in both cases, since a single refusal ends the whole walk
    // with false.
    if (std::ranges::find(seen, &type) != seen.end()) return true;
    seen.push_back(&type);
    if (type.storedForm()) return false;
    switch (type.kind()) {
        case TypeKind::Bool:
        case TypeKind::Integer:
        case TypeKind::Enum:
        case TypeKind::Real:
        case TypeKind::Text:
        case TypeKind::Bytes: return true;
        case TypeKind::Record: {
            const auto fields = type.allFields();
            for (std::size_t i = 0; i < fields.size(); ++i) {
                if (!fields[i]->stored) continue;
                // A member would fill both fields of one name.
                for (std::size_t j = 0; j < i; ++j)
                    if (fields[j]->stored && fields[j]->name == fields[i]->name) return false;
                // Its older member would be read as one that is unknown.
                if (fields[i]->markers.find<FormerMember>()) return false;
                if (!readsStraight(fields[i]->type(), seen)) return false;
            }
            return true;
        }
        case TypeKind::List:
        case TypeKind::Optional: return readsStraight(*type.element(), seen);
        case TypeKind::Shared: {
            const TypeOperations& ops = type.operations();
            // Shared values that hold an Object are refused, because their text may name a derived
            // class.
            return ops.getPointee && ops.emplacePointee && readsStraight(*type.element(), seen);
        }
        default: return false;
    }
}

}  // namespace

Json parseJson(std::string_view text) {
    // Has to come before the parse, so that no deeply nested document is ever built.
    checkNesting(text);
    text = withoutByteOrderMark(text);
    DocumentBuilder builder;
    Json::sax_parse(text.begin(), text.end(), &builder);
    return builder.take();
}

std::string jsonText(const Json& json, int indent) {
    // Bytes that are not valid UTF-8 are replaced instead of making dump throw. The error messages
    // of the reader depend on that, as they quote the document through this function.
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json writeJson(View value, const JsonReferences& references) { return Writer(references).write(value); }

void readJson(const Json& json, View target, const JsonReferences& references) {
    Reader<const Json>(references).read(json, target);
}

// The named parameter is not const, which selects the Reader that moves texts out. The caller's
// document is left with emptied texts.
void readJson(Json&& json, View target, const JsonReferences& references) {
    Reader<Json>(references).read(json, target);
}

std::string toJson(View value, int indent) { return jsonText(writeJson(value), indent); }

// Members that the text leaves out keep their value in the target. The parsed document is a
// temporary, so its texts are moved rather than copied.
void overwriteFromJson(std::string_view text, View target) { readJson(parseJson(text), target); }

bool readsStraight(const Type& type) {
    std::vector<const Type*> seen;
    return readsStraight(type, seen);
}

// Expects a type that readsStraight has accepted and a freshly made target. False means that the
// target may hold part of the data, so the caller must read again into a new one through parseJson
// and readJson. A malformed or too deeply nested text throws FormatError.
bool readStraight(std::string_view text, View target) {
    checkNesting(text);
    text = withoutByteOrderMark(text);
    StraightReader reader(target);
    try {
        Json::sax_parse(text.begin(), text.end(), &reader);
    } catch (const Unsure&) {
        return false;
    }
    return true;
}

}  // namespace base

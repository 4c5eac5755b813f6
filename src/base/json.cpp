#include "base/json.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/enum_text.h"
#include "base/number.h"
#include "base/scope_exit.h"

namespace base {
namespace {

constexpr int maximumDepth = 200;
constexpr const char* typeKey = "$type";

class Writer {
public:
    explicit Writer(const JsonReferences& references) : _references(references) {}

    Json write(View value) {
        const ScopeExit leave([this] { --_depth; });
        if (++_depth > maximumDepth) throw FormatError("The objects nest too deeply, or form a cycle");
        if (const StoredForm* form = value.type->storedForm()) {
            const Value stored = form->store(value.address);
            return stored.empty() ? Json() : write(stored.view());
        }
        const TypeOperations& ops = value.type->operations();
        switch (value.type->kind()) {
            case TypeKind::Bool: return value.as<bool>();
            case TypeKind::Integer:
            case TypeKind::Enum:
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
        return std::isfinite(number) ? Json(number) : Json(text);
    }

    Json writeFields(View value, Json json) {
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
        Json json = ops.key ? Json::object() : Json::array();
        for (std::size_t i = 0; i < count; ++i) (ops.key ? json[ops.key(container.address, i)] : json[i]) = item(i);
        return json;
    }

    Json writeShared(View pointer) {
        const TypeOperations& ops = pointer.type->operations();
        if (ops.getPointee) {
            void* pointee = ops.getPointee(pointer.address);
            return pointee ? write({pointer.type->element(), pointee}) : Json();
        }
        Object* object = ops.getObject(pointer.address);
        if (!object) return {};
        pointer.type->element();  // Describes the declared class, which need not be registered.
        const View whole = viewOf(*object);
        if (whole.type == pointer.type->element()) return write(whole);
        return writeFields(whole, {{typeKey, whole.type->qualifiedName()}});
    }

    Json writeBox(const Value& box) {
        if (box.empty()) return {};
        return {{typeKey, box.type()->qualifiedName()}, {"value", write(box.view())}};
    }

    const JsonReferences& _references;
    int _depth = 0;
};

class Reader {
public:
    explicit Reader(const JsonReferences& references) : _references(references) {}

    void read(const Json& json, View target) {
        if (const StoredForm* form = target.type->storedForm()) return readStoredForm(json, target, *form);
        if (json.is_null()) return reset(target);
        switch (target.type->kind()) {
            case TypeKind::Bool: target.as<bool>() = expect(json, json.is_boolean(), "true or false"); break;
            case TypeKind::Integer:
            case TypeKind::Enum: readInteger(json, target); break;
            case TypeKind::Real: readReal(json, target); break;
            case TypeKind::Text: target.as<std::string>() = text(json); break;
            case TypeKind::Bytes: target.as<Bytes>() = fromBase64(text(json)); break;
            case TypeKind::Record:
            case TypeKind::Class:
            case TypeKind::Interface: readFields(json, target); break;
            case TypeKind::List: readList(json, target); break;
            case TypeKind::Optional:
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
    static const Json& expect(const Json& json, bool met, std::string_view what) {
        if (!met) throw FormatError(format("expected {0}, found {1}", what, json.type_name()));
        return json;
    }

    static const std::string& text(const Json& json) {
        return expect(json, json.is_string(), "a text").get_ref<const std::string&>();
    }

    static void reset(View target) {
        if (!target.type->defaultValue().assignTo(target)) throw FormatError("cannot be null");
    }

    static const Type& namedType(const Json& json) {
        const std::string& name = text(expect(json, json.contains(typeKey), "an object with \"$type\"")[typeKey]);
        const Type* type = findType(name);
        if (!type) throw FormatError("unknown type " + name);
        return *type;
    }

    static std::shared_ptr<Object> create(const Type& type, const Type& declared) {
        if (!declared.isAssignableFrom(type) || !type.operations().create)
            throw FormatError(format("{0} cannot be made for {1}", type.fullName(), declared.fullName()));
        return type.create();
    }

    static void readInteger(const Json& json, View target) {
        const TypeOperations& ops = target.type->operations();
        std::optional<std::int64_t> value;
        if (json.is_string() && target.type->kind() == TypeKind::Enum)
            value = parseEnum(*target.type, text(json));
        else if (expect(json, json.is_number_integer(), "a whole number").is_number_unsigned())
            value =
                ops.isSigned && json.get<std::int64_t>() < 0 ? std::nullopt : std::optional(json.get<std::int64_t>());
        else if (ops.isSigned || json.get<std::int64_t>() >= 0)
            value = json.get<std::int64_t>();

        const std::int64_t previous = ops.getInteger(target.address);
        if (value) ops.setInteger(target.address, *value);
        if (value == ops.getInteger(target.address)) return;
        ops.setInteger(target.address, previous);
        throw FormatError(format("{0} is no {1}", jsonText(json), target.type->fullName()));
    }

    static void readReal(const Json& json, View target) {
        const double value =
            json.is_string() ? parse<double>(text(json)) : expect(json, json.is_number(), "a number").get<double>();
        if (target.type->operations().size == sizeof(double))
            target.as<double>() = value;
        else
            target.as<float>() = static_cast<float>(value);
    }

    void readMember(const Json& json, View target, std::string_view name) {
        try {
            read(json, target);
        } catch (const FormatError& error) {
            throw FormatError(format("{0}: {1}", name, error.what()));
        }
    }

    void readStoredForm(const Json& json, View target, const StoredForm& form) {
        Value stored = form.type().defaultValue();
        if (stored.empty())
            throw InvalidOperationError("The stored form of " + target.type->fullName() + " is no value");
        read(json, stored.view());
        form.load(target.address, stored);
    }

    void readFields(const Json& json, View target) {
        const bool positional = json.is_array() && target.type->kind() == TypeKind::Record;
        expect(json, positional || json.is_object(), "an object");
        std::size_t position = 0;
        for (const Field* field : target.type->allFields()) {
            if (!field->stored) continue;
            if (positional && position < json.size())
                readMember(json[position++], field->in(target), field->name);
            else if (const auto member = json.find(field->name); member != json.end())
                readMember(*member, field->in(target), field->name);
        }
        if (positional && position < json.size()) throw FormatError("too many items for " + target.type->fullName());
        if (Object* object = target.object()) object->afterLoad();
    }

    void readList(const Json& json, View list) {
        const TypeOperations& ops = list.type->operations();
        expect(json, json.is_array(), "an array");
        ops.resize(list.address, 0);
        ops.resize(list.address, json.size());
        if (ops.count(list.address) < json.size()) throw FormatError("too many items");
        for (std::size_t i = 0; i < json.size(); ++i)
            readMember(json[i], {list.type->element(), ops.item(list.address, i)}, std::to_string(i));
    }

    void readMap(const Json& json, View map) {
        const TypeOperations& ops = map.type->operations();
        expect(json, json.is_object(), "an object");
        ops.resize(map.address, 0);
        for (const auto& [key, item] : json.items())
            readMember(item, {map.type->element(), ops.itemByKey(map.address, key)}, key);
    }

    void readShared(const Json& json, View pointer) {
        const TypeOperations& ops = pointer.type->operations();
        const Type& declared = *pointer.type->element();
        if (ops.getPointee) {
            if (!ops.emplacePointee) throw FormatError("cannot make " + declared.fullName());
            return read(json, {&declared, ops.emplacePointee(pointer.address)});
        }
        const Type& type = json.contains(typeKey) ? namedType(json) : declared;
        const std::shared_ptr<Object> object = create(type, declared);
        read(json, {&type, dynamic_cast<void*>(object.get())});
        ops.setObject(pointer.address, object.get());
    }

    void readReference(const Json& json, View reference) {
        const Type& wanted = *reference.type->element();
        const std::shared_ptr<Object> referent = _references.read ? _references.read(json, wanted) : nullptr;
        if (!reference.type->operations().setObject(reference.address, referent.get()))
            throw FormatError(jsonText(json) + " is no " + wanted.fullName());
    }

    Value readBox(const Json& json) {
        const Type& type = namedType(json);
        const Json& content = expect(json, json.contains("value"), "an object with \"value\"")["value"];
        if (type.kind() == TypeKind::Class) {
            const std::shared_ptr<Object> object = create(type, type);
            read(content, viewOf(*object));
            return object;
        }
        Value box = type.kind() == TypeKind::TypeHandle ? Value(findType(text(content))) : type.defaultValue();
        if (!box.empty()) read(content, box.view());
        return box;
    }

    const JsonReferences& _references;
};

/// Checked ahead of the parser, since the library copies and prints documents by recursion.
void checkNesting(std::string_view text) {
    int depth = 0;
    bool inText = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"')
            inText = !inText;
        else if (inText)
            i += text[i] == '\\';
        else if (text[i] == ']' || text[i] == '}')
            --depth;
        else if ((text[i] == '[' || text[i] == '{') && ++depth > maximumDepth)
            throw FormatError("The JSON text nests too deeply");
    }
}

}  // namespace

Json parseJson(std::string_view text) {
    checkNesting(text);
    try {
        return Json::parse(withoutByteOrderMark(text));
    } catch (const Json::exception& error) {
        const std::string_view what = error.what();
        throw FormatError(format("Malformed JSON:{0}", what.substr(what.find(']') + 1)));
    }
}

std::string jsonText(const Json& json, int indent) {
    return json.dump(indent, ' ', false, Json::error_handler_t::replace);
}

Json writeJson(View value, const JsonReferences& references) { return Writer(references).write(value); }

void readJson(const Json& json, View target, const JsonReferences& references) {
    Reader(references).read(json, target);
}

std::string toJson(View value, int indent) { return jsonText(writeJson(value), indent); }

void overwriteFromJson(std::string_view text, View target) { readJson(parseJson(text), target); }

}  // namespace base

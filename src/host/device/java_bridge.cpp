/*
 * Calls from `JavaClass` and `JavaObject` meet in `JavaRuntime::invoke`, which finds the class and
 * method by name, logs the call and runs the callable. The definitions create a class on first
 * use, whereas lookups throw `JavaError` for one that is unknown. References hold a class name
 * rather than the class itself, so redefining a method or removing a class also affects references
 * made earlier.
 */
#include "host/device/java_bridge.h"

#include "base/format.h"
#include "base/immortal.h"

namespace host::device {
namespace {

// Strings are quoted but not escaped, and bytes show just their count, so three bytes read
// `byte[3]`. "No result" and a null object both read "null".
std::string argumentText(const JavaValue& value) {
    return std::visit(
        [](const auto& held) -> std::string {
            using T = std::decay_t<decltype(held)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "null";
            } else if constexpr (std::is_same_v<T, std::string>) {
                return "\"" + held + "\"";
            } else if constexpr (std::is_same_v<T, std::shared_ptr<JavaObject>>) {
                return held ? base::format("{0}#{1}", held->className(), held->id()) : "null";
            } else if constexpr (std::is_same_v<T, base::Bytes>) {
                return base::format("byte[{0}]", held.size());
            } else {
                return base::formatValue(held);
            }
        },
        value);
}

}  // namespace

std::string JavaCall::toText() const {
    std::string text = method + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) text += (i ? ", " : "") + argumentText(arguments[i]);
    return text + ")";
}

void JavaRuntime::defineStatic(std::string className, std::string method, JavaMethod body) {
    _classes[className].statics[method] = std::move(body);
}

void JavaRuntime::defineMethod(std::string className, std::string method, JavaMethod body) {
    _classes[className].methods[method] = std::move(body);
}

void JavaRuntime::setStaticField(std::string className, std::string field, JavaValue value) {
    _classes[className].fields[field] = std::move(value);
}

void JavaRuntime::removeClass(std::string_view className) { _classes.erase(className); }

// The lookup is there for its exception, before an id is used up. Ids start at 1, which leaves 0
// to mark static calls.
std::shared_ptr<JavaObject> JavaRuntime::newObject(std::string_view className) {
    find(className);
    return std::make_shared<JavaObject>(std::string(className), ++_lastObjectId);
}

// Matches by method name alone, so calls to different classes, static or not, come back together.
std::vector<JavaCall> JavaRuntime::callsTo(std::string_view method) const {
    std::vector<JavaCall> found;
    for (const JavaCall& call : _calls)
        if (call.method == method) found.push_back(call);
    return found;
}

const JavaRuntime::Class& JavaRuntime::find(std::string_view className) const {
    const Class* found = _classes.find(className);
    if (!found) throw JavaError("java.lang.ClassNotFoundException: " + std::string(className));
    return *found;
}

JavaValue JavaRuntime::invoke(const std::string& className, int objectId, bool isStatic, std::string_view method,
                              std::vector<JavaValue> arguments) {
    const Class& found = find(className);
    const JavaMethod* body = (isStatic ? found.statics : found.methods).find(method);
    if (!body) throw JavaError("java.lang.NoSuchMethodError: " + className + "." + std::string(method));
    // Copied first: the body may define methods, which would move the one that runs.
    const JavaMethod callee = *body;
    // Logged before it runs, so a call whose body throws is still recorded, and calls made by the
    // body come after it. An unknown class or method has thrown earlier and leaves no entry. The
    // log takes a copy of the arguments, as the body still needs them.
    _calls.push_back({className, objectId, std::string(method), arguments});
    return callee(arguments);
}

JavaRuntime& javaRuntime() {
    static base::Immortal<JavaRuntime> runtime;
    return *runtime;
}

// The lookup only checks that the class exists; its result is not kept.
JavaClass::JavaClass(std::string name) : _name(std::move(name)) { javaRuntime().find(_name); }

JavaValue JavaClass::invoke(std::string_view method, std::vector<JavaValue> arguments) const {
    if (_released) throw JavaError("The reference to " + _name + " was released");
    return javaRuntime().invoke(_name, 0, true, method, std::move(arguments));
}

// Unlike a method call, reading a field leaves no entry in the call log.
JavaValue JavaClass::readField(std::string_view field) const {
    if (_released) throw JavaError("The reference to " + _name + " was released");
    const JavaValue* value = javaRuntime().find(_name).fields.find(field);
    if (!value) throw JavaError("java.lang.NoSuchFieldError: " + _name + "." + std::string(field));
    return *value;
}

// The class is looked up again by name, so an object whose class was removed throws here.
JavaValue JavaObject::invoke(std::string_view method, std::vector<JavaValue> arguments) const {
    return javaRuntime().invoke(_className, _id, false, method, std::move(arguments));
}

}  // namespace host::device

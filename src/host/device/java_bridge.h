#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/bytes.h"
#include "base/error.h"
#include "base/ordered_map.h"

// The application's Java side, as the client reaches it: classes by name, their static methods and fields, and methods
// of their objects. On a device these calls would cross into the Java runtime; here each method is a callable that a
// stand-in (or a test) defines, and every call is recorded with its typed arguments. Main thread.
namespace host::device {

class JavaObject;

/// An argument or a result. `std::monostate` is "no result".
using JavaValue = std::variant<std::monostate, int, bool, std::string, std::shared_ptr<JavaObject>, base::Bytes>;
using JavaMethod = std::function<JavaValue(std::span<const JavaValue> arguments)>;

/// A missing class, method or field, a result of the wrong type, or what a Java method threw.
class JavaError : public base::Error {
    using Error::Error;
};

/// One call as the Java side saw it.
struct JavaCall {
    std::string className;
    int objectId = 0;  ///< 0 for a static method.
    std::string method;
    std::vector<JavaValue> arguments;

    /// Such as `Login()` or `pushLevel(12, "s1", 3400)`, for tests and logs.
    std::string toText() const;
};

/// Every class that the Java side has, and the log of the calls made into it.
class JavaRuntime {
public:
    void defineStatic(std::string className, std::string method, JavaMethod body);
    /// A method of every object of the class.
    void defineMethod(std::string className, std::string method, JavaMethod body);
    void setStaticField(std::string className, std::string field, JavaValue value);
    /// Forgets a class, as a build of the application that lacks it.
    void removeClass(std::string_view className);

    /// An object of a class that has been defined. Throws JavaError otherwise.
    std::shared_ptr<JavaObject> newObject(std::string_view className);

    std::span<const JavaCall> calls() const { return _calls; }
    /// The calls to one method, in order.
    std::vector<JavaCall> callsTo(std::string_view method) const;
    void clearCalls() { _calls.clear(); }

private:
    friend class JavaClass;
    friend class JavaObject;

    struct Class {
        base::OrderedMap<std::string, JavaMethod> statics, methods;
        base::OrderedMap<std::string, JavaValue> fields;
    };

    const Class& find(std::string_view className) const;
    JavaValue invoke(const std::string& className, int objectId, bool isStatic, std::string_view method,
                     std::vector<JavaValue> arguments);

    base::OrderedMap<std::string, Class> _classes;
    std::vector<JavaCall> _calls;
    int _lastObjectId = 0;
};

JavaRuntime& javaRuntime();

namespace detail {

template <class T>
JavaValue toJava(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value;
    } else if constexpr (std::is_integral_v<T>) {
        return static_cast<int>(value);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        return value;
    }
}

/// Throws JavaError when the result is not a T.
template <class R>
R fromJava(JavaValue value, std::string_view method) {
    if constexpr (std::is_void_v<R>) {
        return;
    } else {
        if (R* held = std::get_if<R>(&value)) return std::move(*held);
        throw JavaError("Unexpected result type of " + std::string(method));
    }
}

}  // namespace detail

/// A reference to a Java class, which must exist on the Java side. Throws JavaError when it does not.
class JavaClass {
public:
    explicit JavaClass(std::string name);

    const std::string& name() const { return _name; }

    /// R is void, bool, int, std::string, base::Bytes or std::shared_ptr<JavaObject>.
    template <class R = void, class... Args>
    R callStatic(std::string_view method, const Args&... arguments) const {
        return detail::fromJava<R>(invoke(method, {detail::toJava(arguments)...}), method);
    }
    template <class R>
    R getStatic(std::string_view field) const {
        return detail::fromJava<R>(readField(field), field);
    }
    /// Lets go of the reference; calls after it throw.
    void release() { _released = true; }

private:
    JavaValue invoke(std::string_view method, std::vector<JavaValue> arguments) const;
    JavaValue readField(std::string_view field) const;

    std::string _name;
    bool _released = false;
};

/// An object on the Java side.
class JavaObject {
public:
    JavaObject(std::string className, int id) : _className(std::move(className)), _id(id) {}

    const std::string& className() const { return _className; }
    int id() const { return _id; }

    template <class R = void, class... Args>
    R call(std::string_view method, const Args&... arguments) const {
        return detail::fromJava<R>(invoke(method, {detail::toJava(arguments)...}), method);
    }

private:
    JavaValue invoke(std::string_view method, std::vector<JavaValue> arguments) const;

    std::string _className;
    int _id;
};

}  // namespace host::device

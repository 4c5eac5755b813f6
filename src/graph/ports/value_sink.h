#pragma once

#include "base/value.h"

namespace Pb::Graph {

/// The variable that a pull wants filled. Valid only during that pull.
class ValueSink {
public:
    template <class T>
    static ValueSink into(T& target) {
        return ValueSink({&base::typeOf<T>(), &target});
    }

    const base::Type& wantedType() const { return *_target.type; }

    /// Writes the value when the variable can hold it, and answers whether it did. Nothing is converted.
    template <class T>
    bool offer(const T& value) const {
        if (_target.type == &base::typeOf<T>()) {
            _target.as<T>() = value;
            return true;
        }
        const base::TypeKind wanted = wantedType().pointee().kind();
        return (wanted == base::TypeKind::Untyped || wanted == base::TypeKind::Class) && offer(base::Value(value));
    }
    bool offer(const base::Value& value) const { return value.assignTo(_target); }

private:
    explicit ValueSink(base::View target) : _target(target) {}

    base::View _target;
};

}  // namespace Pb::Graph

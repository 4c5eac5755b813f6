#pragma once

#include <memory>

#include "base/type_fwd.h"

namespace base {

/// Root of the classes whose run-time type matters: those made by name, stored polymorphically or boxed in a Value.
/// Instances live in a shared_ptr.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;

    /// The description of the most derived class. Throws InvalidOperationError when that class has none, since copying
    /// or storing the object as one of its bases would silently slice it.
    const Type& dynamicType() const;
    /// As `dynamicType`, giving null in place of the error.
    const Type* findDynamicType() const;

    /// Storage hooks: before the fields are written, and once they have been read.
    virtual void beforeStore() {}
    virtual void afterLoad() {}

    static void describe(TypeBuilder<Object>& type);
};

/// The shared_ptr that owns `object`, as its own class.
template <class T>
std::shared_ptr<T> shared(T& object) {
    return {object.shared_from_this(), &object};
}

}  // namespace base

#pragma once

#include <memory>

#include "base/immortal.h"

namespace ovix::common {

/// Base of a class T with one instance, which is made on first use and never destroyed. T needs a public constructor
/// without parameters that does not ask for the instance.
template <class T>
class Singleton {
public:
    static T& Instance() {
        // Shared ownership lets a T hand out `shared_from_this`.
        static base::Immortal<std::shared_ptr<T>> _me(std::make_shared<T>());
        return **_me;
    }
};

}  // namespace ovix::common

namespace Engine {

/// The same, with `me` as a second name for the instance.
template <class T>
class Singleton : public ovix::common::Singleton<T> {
public:
    static T& me() { return ovix::common::Singleton<T>::Instance(); }
};

}  // namespace Engine

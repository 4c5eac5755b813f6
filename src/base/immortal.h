#pragma once

#include <cstddef>
#include <new>
#include <utility>

namespace base {

/// A function-local static that is never destroyed, so that destructors and threads may still use it at exit:
///
///     static base::Immortal<Registry> registry;
///     return *registry;
template <class T>
class Immortal {
public:
    template <class... Args>
    explicit Immortal(Args&&... arguments) {
        new (_storage) T(std::forward<Args>(arguments)...);
    }
    Immortal(const Immortal&) = delete;
    Immortal& operator=(const Immortal&) = delete;

    T& operator*() { return *std::launder(reinterpret_cast<T*>(_storage)); }
    T* operator->() { return &**this; }

private:
    alignas(T) std::byte _storage[sizeof(T)];
};

}  // namespace base

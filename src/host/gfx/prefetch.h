#pragma once

#include <cstddef>

namespace host::gfx {

/// How many records ahead a walk in an order of its own asks for what it will read.
inline constexpr std::size_t fetchAhead = 8;

/// Asks the processor to bring every line of `object` into the cache, for a walk that visits objects in an order that
/// the processor cannot foresee. Always inlined: as a call of its own it looks free of effects, and would be dropped.
template <class T>
[[gnu::always_inline]] inline void prefetch(const T* object) {
    const auto* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t offset = 0; offset < sizeof(T); offset += 64) __builtin_prefetch(bytes + offset);
}

}  // namespace host::gfx

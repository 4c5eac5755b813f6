#pragma once

#include <cstddef>
#include <span>

#include "host/gfx/renderer.h"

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

/// For a walk over renderers that reads each one's object, materials and pose: asks for the renderer, then its scene
/// object and material list, then its transform, each stage some turns before the walk arrives there and reading only
/// what an earlier stage fetched. Call it at each step `i` of a walk over `count` renderers; `at(j)` gives renderer j,
/// or null for one that is gone.
template <class At>
[[gnu::always_inline]] inline void prefetchPoses(std::size_t count, std::size_t i, At at) {
    if (i + 3 * fetchAhead < count)
        if (const Renderer* renderer = at(i + 3 * fetchAhead)) prefetch(renderer);
    if (i + 2 * fetchAhead < count) {
        if (const Renderer* renderer = at(i + 2 * fetchAhead)) {
            prefetch(&renderer->sceneObject());
            __builtin_prefetch(renderer->materials.data());
        }
    }
    if (i + fetchAhead < count)
        if (const Renderer* renderer = at(i + fetchAhead)) prefetch(&renderer->transform());
}

}  // namespace host::gfx

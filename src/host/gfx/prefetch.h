#pragma once

#include <cstddef>
#include <span>

#include "host/gfx/renderer.h"

namespace host::gfx {

/// How many records ahead a walk in an order of its own asks for what it will read.
inline constexpr std::size_t fetchAhead = 8;

/// Asks the processor to bring every line of `object` into the cache, for a walk that visits objects in an order that
/// the processor cannot foresee. Always inlined: as a call of its own it looks free of effects, and would be dropped.
/// `extra` more bytes than `T` holds cover what a subclass adds. A prefetch never faults, whatever lies there.
template <class T>
[[gnu::always_inline]] inline void prefetch(const T* object, std::size_t extra = 0) {
    const auto* bytes = reinterpret_cast<const char*>(object);
    for (std::size_t offset = 0; offset < sizeof(T) + extra; offset += 64) __builtin_prefetch(bytes + offset);
    __builtin_prefetch(bytes + sizeof(T) + extra - 1);
}

/// What a mesh renderer adds to a renderer: its filter and where that lies, which every walk reads.
inline constexpr std::size_t meshRendererExtra = sizeof(MeshRenderer) - sizeof(Renderer);

/// What a walk over renderers reads of each besides the renderer, its scene object and its transform.
enum class Walk {
    Drawing,  ///< Its identity, its material list and what leads to its mesh.
    Poses,    ///< Nothing more.
};

/// For a walk over renderers that reads each one's object and pose, and what `walk` says: asks for the renderer, then
/// its scene object and the rest, then its transform, each stage some turns before the walk arrives there and reading
/// only what an earlier stage fetched. Call it at each step `i` of a walk over `count` renderers; `at(j)` gives
/// renderer j, or null for one that is gone.
template <class At>
[[gnu::always_inline]] inline void prefetchPoses(std::size_t count, std::size_t i, At at, Walk walk = Walk::Drawing) {
    if (i + 3 * fetchAhead < count)
        if (const Renderer* renderer = at(i + 3 * fetchAhead)) prefetch(renderer, meshRendererExtra);
    if (i + 2 * fetchAhead < count) {
        if (const Renderer* renderer = at(i + 2 * fetchAhead)) {
            prefetch(&renderer->sceneObject());
            if (walk == Walk::Drawing) {
                __builtin_prefetch(renderer->identity());
                __builtin_prefetch(renderer->materials.data());
                renderer->prefetchDrawnMesh();
            }
        }
    }
    if (i + fetchAhead < count)
        if (const Renderer* renderer = at(i + fetchAhead)) prefetch(&renderer->transform());
}

}  // namespace host::gfx

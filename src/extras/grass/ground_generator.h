#pragma once

#include <cstdint>

#include "host/gfx/mesh.h"
#include "host/scene/behaviour.h"

namespace ovix::extras {

/// Gives its object's mesh filter a flat grid of unit cells to grow grass on. Main thread.
class GroundGenerator : public host::Behaviour {
public:
    std::int32_t _width = 10;
    std::int32_t _height = 10;

    /// Runs at creation.
    void RebuildMesh();
    /// Vertices (i, 0, j) for i to `width` and j to `height`, two triangles a cell, kept readable. A negative side
    /// gives an empty mesh.
    static host::Ref<host::gfx::Mesh> CreateMesh(std::int32_t width, std::int32_t height);

    static void describe(base::TypeBuilder<GroundGenerator>& type);

protected:
    void onCreate() override { RebuildMesh(); }
};

}  // namespace ovix::extras

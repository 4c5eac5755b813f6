#pragma once

#include "host/gfx/gles/handle.h"
#include "host/gfx/mesh.h"

namespace host::gfx::gles {

/// A mesh in GL buffers. Positions are attribute 0, normals 1, texture coordinates 2 and colours 3.
class Geometry {
public:
    /// Does nothing when it has this revision already.
    void update(const MeshData& data, int revision);
    void draw(int subMesh, int instances) const;

private:
    VertexArrayHandle _layout;
    std::array<BufferHandle, 4> _attributes;
    BufferHandle _indices;
    std::vector<std::size_t> _starts;  ///< Of each sub-mesh, then the end.
    int _revision = -1;
};

}  // namespace host::gfx::gles

#pragma once

#include <vector>

#include "host/gfx/device_asset.h"
#include "host/math/color.h"
#include "host/math/geometry.h"

namespace host::gfx {

/// Triangles, clockwise from the front. Each vertex list is empty or as long as `positions`.
struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::vector<int>> subMeshes;  ///< Three indices a triangle.

    /// The indices of every sub-mesh, one after another.
    std::vector<int> triangles() const;
    /// Gives each vertex the mean of its triangles' normals, weighted by area. Throws OutOfRangeError.
    void computeNormals();

    static void describe(base::TypeBuilder<MeshData>& type);
};

/// The cube, the sphere and the quad are 1 across; the quad faces -z. The plane is 10 across and faces up.
enum class Primitive { Quad, Plane, Cube, Sphere };
void describe(base::TypeBuilder<Primitive>& type);

class Mesh final : public DeviceAsset {
public:
    Mesh() = default;
    explicit Mesh(MeshData data) { setData(std::move(data)); }

    /// Shared by all callers.
    static Ref<Mesh> primitive(Primitive shape);

    /// Throws InvalidOperationError once the mesh is unreadable.
    const MeshData& data() const;
    /// Also computes the bounds. Throws ArgumentError for lists of unequal length, or an index without a vertex.
    void setData(MeshData data);

    int vertexCount() const { return static_cast<int>(_data.positions.size()); }
    int subMeshCount() const { return static_cast<int>(_data.subMeshes.size()); }
    const Bounds& bounds() const { return _bounds; }

    bool isReadable() const { return _readable; }
    /// Leaves the data to the device alone.
    void makeUnreadable() { _readable = false; }

    static void describe(base::TypeBuilder<Mesh>& type);

private:
    friend class Device;

    MeshData _data;
    Bounds _bounds;
    bool _readable = true;
};

}  // namespace host::gfx

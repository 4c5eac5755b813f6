/*
 * Builds the primitive shapes, computes normals and checks what a mesh is given. A shape comes
 * from `build`, which lays one or more grids into a single sub-mesh. It then takes the same way as
 * a caller's data: through `setData`, which checks it, stores it and measures its bounds.
 */
#include "host/gfx/mesh.h"

#include "base/enum_text.h"
#include "base/immortal.h"

namespace host::gfx {
namespace {

/// Appends a grid of cells. `surface(uv)` gives position and normal; u runs right and v up, seen from the front.
template <class Surface>
void addGrid(MeshData& mesh, int columns, int rows, Surface surface) {
    // Indices count from here, so that grids can follow each other in one mesh: the second side of
    // a cube starts at 4.
    const int first = static_cast<int>(mesh.positions.size());
    for (int y = 0; y <= rows; ++y) {
        for (int x = 0; x <= columns; ++x) {
            const Vec2 uv = Vec2(x, y) / Vec2(columns, rows);
            const auto [position, normal] = surface(uv);
            mesh.positions.push_back(position);
            mesh.normals.push_back(normal);
            mesh.uvs.push_back(uv);
            // The last column and row only close the cells before them: a grid of one cell has 4
            // vertices and the indices 0, 2, 3, 0, 3, 1.
            if (x == columns || y == rows) continue;
            const int low = first + y * (columns + 1) + x;
            const int high = low + columns + 1;
            mesh.subMeshes[0].insert(mesh.subMeshes[0].end(), {low, high, high + 1, low, high + 1, low + 1});
        }
    }
}

// `normal` must be a horizontal or vertical unit vector, or the square comes out skewed. For (0,
// 0, -1), `up` is +y and the cross product makes `right` +x.
void addSquare(MeshData& mesh, const Vec3& center, const Vec3& normal, float size) {
    const Vec3 up = normal.y == 0 ? axis::up : axis::forward;
    const Vec3 right = glm::cross(normal, up);
    addGrid(mesh, 1, 1, [&](const Vec2& uv) {
        return std::pair(center + (right * (uv.x - 0.5f) + up * (uv.y - 0.5f)) * size, normal);
    });
}

// `uv.x` goes once round, `uv.y` from the bottom pole to the top: (0, 0.5) gives the normal (1, 0,
// 0).
std::pair<Vec3, Vec3> pointOnSphere(const Vec2& uv) {
    const float longitude = uv.x * 2 * pi;
    const float latitude = (uv.y - 0.5f) * pi;
    const float ring = std::cos(latitude);
    const Vec3 normal(std::cos(longitude) * ring, std::sin(latitude), std::sin(longitude) * ring);
    return {normal * 0.5f, normal};
}

MeshData build(Primitive shape) {
    MeshData mesh;
    mesh.subMeshes.resize(1);
    switch (shape) {
        case Primitive::Quad: addSquare(mesh, {}, axis::back, 1); break;
        case Primitive::Plane: addSquare(mesh, {}, axis::up, 10); break;
        case Primitive::Sphere: addGrid(mesh, 32, 16, pointOnSphere); break;
        case Primitive::Cube:
            for (const Vec3& side : {axis::right, axis::left, axis::up, axis::down, axis::forward, axis::back})
                addSquare(mesh, side * 0.5f, side, 1);
            break;
    }
    return mesh;
}

void check(const MeshData& data) {
    const std::size_t count = data.positions.size();
    for (const std::size_t size : {data.normals.size(), data.uvs.size(), data.colors.size()})
        if (size != 0 && size != count) throw base::ArgumentError("The vertex lists of a mesh differ in length");
    // The indexing is there for its range check; the result is dropped.
    for (const std::vector<int>& indices : data.subMeshes)
        for (const int index : indices) base::at(data.positions, index);
}

}  // namespace

std::vector<int> MeshData::triangles() const {
    std::vector<int> all;
    for (const std::vector<int>& indices : subMeshes) all.insert(all.end(), indices.begin(), indices.end());
    return all;
}

// Sums over all sub-meshes before scaling to length 1. A vertex that no triangle uses keeps a zero
// normal, and one or two leftover indices are ignored.
void MeshData::computeNormals() {
    normals.assign(positions.size(), {});
    for (const std::vector<int>& indices : subMeshes) {
        for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
            const auto corner = [&](int k) { return base::at(positions, indices[i + k]); };
            // Its length is twice the triangle's area, which does the weighting: perpendicular
            // sides of 2 and 3 give 6.
            const Vec3 weighted = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
            for (int k = 0; k < 3; ++k) normals[indices[i + k]] += weighted;
        }
    }
    // Not `normalized`, which would take the normals of tiny triangles for zero.
    for (Vec3& normal : normals)
        if (const float length = glm::length(normal); length > 0) normal /= length;
}

void MeshData::describe(base::TypeBuilder<MeshData>& type) {
    OVIX_FIELDS(type, MeshData, positions, normals, uvs, colors, subMeshes);
}

void describe(base::TypeBuilder<Primitive>& type) { OVIX_VALUES(type, Primitive, Quad, Plane, Cube, Sphere); }

// Built on first request and then kept. The enum value is the place in the array, so the array
// must have room for every shape.
Ref<Mesh> Mesh::primitive(Primitive shape) {
    static base::Immortal<std::array<Ref<Mesh>, 4>> meshes;
    Ref<Mesh>& mesh = base::at(*meshes, static_cast<int>(shape));
    if (!mesh) {
        mesh = makeAsset<Mesh>(build(shape));
        mesh->setName(base::enumName(shape));
    }
    return mesh;
}

const MeshData& Mesh::data() const {
    if (!_readable) throw base::InvalidOperationError(base::format("Mesh \"{0}\" is not readable", name()));
    return _data;
}

void Mesh::setData(MeshData data) {
    // Comes before anything is stored, so that a throw leaves the mesh as it was.
    check(data);
    _data = std::move(data);
    // Starting from a vertex rather than from zero keeps the origin out of a box that lies
    // elsewhere: x values of 5 and 2 give 2 to 5.
    Vec3 low = _data.positions.empty() ? Vec3() : _data.positions.front();
    Vec3 high = low;
    for (const Vec3& position : _data.positions) {
        low = glm::min(low, position);
        high = glm::max(high, position);
    }
    _bounds = Bounds::fromMinMax(low, high);
    touch();
}

void Mesh::describe(base::TypeBuilder<Mesh>& type) { type.extends<Asset>(); }

}  // namespace host::gfx

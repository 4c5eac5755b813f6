#include "extras/grass/ground_generator.h"

#include "base/type_builder.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"

namespace ovix::extras {

void GroundGenerator::RebuildMesh() {
    if (const auto filter = sceneObject().getComponent<host::gfx::MeshFilter>())
        filter->mesh = CreateMesh(_width, _height);
}

host::Ref<host::gfx::Mesh> GroundGenerator::CreateMesh(std::int32_t width, std::int32_t height) {
    host::gfx::MeshData data;
    std::vector<int>& triangles = data.subMeshes.emplace_back();
    if (width >= 0 && height >= 0) {
        for (int i = 0; i <= width; ++i)
            for (int j = 0; j <= height; ++j) data.positions.emplace_back(i, 0, j);
        for (int i = 0; i < width; ++i)
            for (int j = 0; j < height; ++j) {
                const int a = (height + 1) * i + j;
                const int b = (height + 1) * (i + 1) + j;
                triangles.insert(triangles.end(), {a, a + 1, b, b, a + 1, b + 1});
            }
        data.computeNormals();
    }
    auto mesh = host::makeAsset<host::gfx::Mesh>(std::move(data));
    mesh->setName("Ground");
    return mesh;
}

void GroundGenerator::describe(base::TypeBuilder<GroundGenerator>& type) {
    type.extends<host::Behaviour>();
    type.field("_width", &GroundGenerator::_width);
    type.field("_height", &GroundGenerator::_height);
}

}  // namespace ovix::extras

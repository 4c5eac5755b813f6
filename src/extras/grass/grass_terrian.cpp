#include "extras/grass/grass_terrian.h"

#include <algorithm>
#include <cmath>

#include "base/digest.h"
#include "base/format.h"
#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/gfx/renderer.h"
#include "host/math/matrix.h"
#include "host/math/random.h"
#include "host/math/rotation.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"

namespace ovix::extras {
namespace {

using host::Vec3;

std::vector<host::Ref<GrassTerrian>>& activeList() {
    static base::Immortal<std::vector<host::Ref<GrassTerrian>>> list;
    return *list;
}

struct ShaderProperties {
    host::gfx::PropertyId TerrianLocalToWorld = "_TerrianLocalToWorld";
    host::gfx::PropertyId GrassInfos = "_GrassInfos";
    host::gfx::PropertyId GrassQuadSize = "_GrassQuadSize";
};

const ShaderProperties& shaderProperties() {
    static const ShaderProperties ids;
    return ids;
}

}  // namespace

void GrassTerrian::onCreate() {
    // Any 32 bits of a fresh GUID serve as its hash.
    const std::string guid = base::newGuid();
    _seed = static_cast<std::int32_t>(std::hash<std::string>{}(guid));
}

void GrassTerrian::onEnable() { activeList().push_back(this); }

void GrassTerrian::onDisable() {
    std::erase(activeList(), host::Ref<GrassTerrian>(this));
    releaseBuffer();
}

const std::vector<host::Ref<GrassTerrian>>& GrassTerrian::actives() { return activeList(); }

const host::Ref<host::gfx::ComputeBuffer>& GrassTerrian::grassBuffer() {
    if (!_grassBuffer) scatter();
    return _grassBuffer;
}

void GrassTerrian::releaseBuffer() {
    if (_grassBuffer) _grassBuffer->release();
    _grassBuffer = nullptr;
}

void GrassTerrian::scatter() {
    _grassCount = 0;
    const host::Ref<host::gfx::MeshFilter> filter = sceneObject().getComponent<host::gfx::MeshFilter>();
    if (!filter || !filter->mesh) return;
    if (!filter->mesh->isReadable()) {
        // Asked again every frame while there is no buffer, so it is said once for each mesh.
        if (std::exchange(_unreadableMesh, filter->mesh) != filter->mesh)
            host::logWarning(base::format("\"{0}\" has no grass: its mesh \"{1}\" is not readable on the CPU",
                                          sceneObject().name(), filter->mesh->name()),
                             this);
        return;
    }
    const host::gfx::MeshData& data = filter->mesh->data();
    const std::vector<int> triangles = data.triangles();
    // As the scatter always has: it re-seeds the generator that everybody shares.
    host::Random& random = host::Random::shared();
    random.seed(static_cast<std::uint32_t>(_seed));

    const auto corner = [&](std::size_t index) {
        return data.positions.at(static_cast<std::size_t>(triangles[index]));
    };
    const auto bladesOf = [&](std::size_t t) {
        return std::max(1.0f, GrassUtil::GetAreaOfTriangle(corner(t), corner(t + 1), corner(t + 2)) *
                                  static_cast<float>(_grassCountPerMeter));
    };
    // The records are reserved once, as many as the scatter will make.
    double expected = 0;
    for (std::size_t t = 0; t + 2 < triangles.size() && expected <= maxGrassCount; t += 3)
        expected += std::ceil(static_cast<double>(bladesOf(t)));
    std::vector<GrassInfo> blades;
    blades.reserve(static_cast<std::size_t>(std::min<double>(expected, maxGrassCount + 1)));

    bool full = false;
    for (std::size_t t = 0; t + 2 < triangles.size() && !full; t += 3) {
        const Vec3 p1 = corner(t), p2 = corner(t + 1), p3 = corner(t + 2);
        // A degenerate triangle has no normal; the shortest arc to it is then no turn at all.
        const host::Quat base = host::fromToRotation(host::axis::up, GrassUtil::GetFaceNormal(p1, p2, p3));
        const float count = bladesOf(t);
        for (float i = 0; i < count;) {
            const Vec3 point = GrassUtil::RandomPointInsideTriangle(p1, p2, p3);
            const int yaw = random.range(0, 180);
            const host::Quat rotation = base * host::angleAxis(static_cast<float>(yaw), host::axis::up);
            blades.push_back({host::trs(point, rotation), {1, 1, 0, 0}});
            i += 1;
            if (static_cast<std::int64_t>(blades.size()) > maxGrassCount) {
                full = true;
                break;
            }
        }
    }
    _grassCount = static_cast<std::int32_t>(blades.size());
    // No buffer of no records.
    if (_grassCount == 0) return;
    _grassBuffer = host::makeAsset<host::gfx::ComputeBuffer>(_grassCount, static_cast<int>(sizeof(GrassInfo)));
    _grassBuffer->upload(blades);
}

void GrassTerrian::UpdateMaterialProperties() {
    const ShaderProperties& ids = shaderProperties();
    _materialBlock.setMatrix(ids.TerrianLocalToWorld, transform().localToWorld());
    _materialBlock.setBuffer(ids.GrassInfos, grassBuffer());
    _materialBlock.setVector(ids.GrassQuadSize, host::Vec4(_grassQuadSize, 0, 0));
}

void GrassTerrian::ForceUpdateGrassBuffer() {
    releaseBuffer();
    UpdateMaterialProperties();
}

void GrassTerrian::describe(base::TypeBuilder<GrassTerrian>& type) {
    type.extends<host::Behaviour>();
    type.field("_material", &GrassTerrian::_material);
    type.field("_grassQuadSize", &GrassTerrian::_grassQuadSize);
    type.field("_grassCountPerMeter", &GrassTerrian::_grassCountPerMeter);
}

const host::Ref<host::gfx::Mesh>& GrassUtil::unitMesh() {
    static base::Immortal<host::Ref<host::gfx::Mesh>> _grassMesh;
    if (!*_grassMesh) *_grassMesh = CreateGrassMesh();
    return *_grassMesh;
}

host::Ref<host::gfx::Mesh> GrassUtil::CreateGrassMesh() {
    host::gfx::MeshData data;
    data.positions = {{-0.5f, 0, 0}, {-0.5f, 1, 0}, {0.5f, 0, 0}, {0.5f, 1, 0}};
    data.uvs = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    data.subMeshes = {{0, 1, 2, 2, 1, 3}};
    data.computeNormals();
    auto mesh = host::makeAsset<host::gfx::Mesh>(std::move(data));
    mesh->setName("Grass Quad");
    mesh->makeUnreadable();
    return mesh;
}

Vec3 GrassUtil::GetFaceNormal(const Vec3& p1, const Vec3& p2, const Vec3& p3) { return glm::cross(p2 - p1, p3 - p1); }

float GrassUtil::GetAreaOfTriangle(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    const Vec3 a = p2 - p1, b = p3 - p1;
    const float ab = glm::dot(a, b);
    // Rounding can take a degenerate triangle's radicand below 0.
    const float radicand = glm::dot(a, a) * glm::dot(b, b) - ab * ab;
    return 0.5f * std::sqrt(std::max(radicand, 0.0f));
}

Vec3 GrassUtil::RandomPointInsideTriangle(const Vec3& p1, const Vec3& p2, const Vec3& p3) {
    host::Random& random = host::Random::shared();
    const float r1 = random.value();
    const float r2 = random.value();
    const bool flip = r2 > 1 - r1;
    const float u = flip ? 1 - r2 : r1;
    const float v = flip ? 1 - r1 : r2;
    return p1 + (p2 - p1) * u + (p3 - p1) * v;
}

}  // namespace ovix::extras

#pragma once

#include <cstdint>
#include <vector>

#include "host/gfx/compute_buffer.h"
#include "host/gfx/material.h"
#include "host/gfx/mesh.h"
#include "host/gfx/shader_values.h"
#include "host/scene/behaviour.h"

namespace ovix::extras {

/// Grass scattered over the triangles of its object's mesh from a seed of its own, one 80-byte record a blade in a GPU
/// buffer, and drawn as one instanced draw of a unit quad by the grass pass of the stock pipeline. The buffer is built
/// on the first draw after the component is enabled and released when it is disabled; the same seed puts the blades
/// back in the same places. A mesh that is not readable on the CPU gives no grass. Main thread.
class GrassTerrian : public host::Behaviour {
public:
    /// One blade, as the grass shader reads it.
    struct GrassInfo {
        host::Mat4 localToTerrian;  ///< Placement in the mesh's local space, column by column.
        host::Vec4 texParams{1, 1, 0, 0};
    };
    static_assert(sizeof(GrassInfo) == 80);

    /// Scattering stops once this many blades are exceeded.
    static constexpr std::int64_t maxGrassCount = 10'000'010;

    host::Ref<host::gfx::Material> _material;
    host::Vec2 _grassQuadSize{0.1f, 0.6f};   ///< Blade width and height, for the shader.
    std::int32_t _grassCountPerMeter = 100;  ///< Blades a unit of area.

    const host::Ref<host::gfx::Material>& material() const { return _material; }
    /// Scatters first when there is none. Empty when the mesh gives no blades.
    const host::Ref<host::gfx::ComputeBuffer>& grassBuffer();
    std::int32_t grassCount() const { return _grassCount; }
    std::int32_t seed() const { return _seed; }
    host::gfx::PropertyBlock& materialPropertyBlock() { return _materialBlock; }

    void UpdateMaterialProperties();
    /// Scatters again, with the same seed, over the mesh as it now is.
    void ForceUpdateGrassBuffer();

    /// The enabled instances, in the order in which they were enabled.
    static const std::vector<host::Ref<GrassTerrian>>& actives();

    static void describe(base::TypeBuilder<GrassTerrian>& type);

protected:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { releaseBuffer(); }

private:
    void scatter();
    void releaseBuffer();

    std::int32_t _seed = 0;
    host::Ref<host::gfx::ComputeBuffer> _grassBuffer;
    std::int32_t _grassCount = 0;
    host::gfx::PropertyBlock _materialBlock;
    host::Ref<host::gfx::Mesh> _unreadableMesh;  ///< The last mesh that could not be read, once it was reported.
};

/// The blade mesh and the geometry of the scatter.
struct GrassUtil {
    /// The unit blade, made again if the engine destroyed it.
    static const host::Ref<host::gfx::Mesh>& unitMesh();
    static host::Ref<host::gfx::Mesh> CreateGrassMesh();
    /// Not normalised; zero for a degenerate triangle.
    static host::Vec3 GetFaceNormal(const host::Vec3& p1, const host::Vec3& p2, const host::Vec3& p3);
    /// Never NaN: a degenerate triangle has area 0.
    static float GetAreaOfTriangle(const host::Vec3& p1, const host::Vec3& p2, const host::Vec3& p3);
    /// Uniform over the triangle, from the engine's shared generator.
    static host::Vec3 RandomPointInsideTriangle(const host::Vec3& p1, const host::Vec3& p2, const host::Vec3& p3);
};

}  // namespace ovix::extras

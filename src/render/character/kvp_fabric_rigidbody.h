#pragma once

#include <string>
#include <vector>

#include "host/gfx/compute_buffer.h"
#include "host/gfx/compute_shader.h"
#include "host/gfx/mesh.h"
#include "host/gfx/renderer.h"
#include "host/math/matrix.h"
#include "host/scene/behaviour.h"
#include "render/character/bone_fabric_gpu_records.h"

namespace ovix::render {

/// A body that cloth collides with: the mesh of its object, handed to the device once with smoothed vertex normals,
/// and its transform of this frame and of the last. The solver that collides with it prepares it; its buffers live
/// until it is destroyed. Main thread.
class KVPFabricRigidbody final : public host::Behaviour {
public:
    /// Names under which the preparing kernels see the mesh.
    struct Uniforms {
        host::gfx::PropertyId m_nMeshVerticesDataID = "m_MeshVerticesData";
        host::gfx::PropertyId m_nMeshNormalsDataID = "m_MeshNormalsData";
        host::gfx::PropertyId m_nCollisionObjNormalDataID = "m_CollisionObjNormalData";
        host::gfx::PropertyId m_nNormalsForCollisionID = "m_NormalsForCollision";
    };

    std::string m_strParentBoneName;  ///< For the editor.
    bool m_bIsInitOK = false;

    /// Builds the buffers with the two preparing kernels of `pComputeShader`. False, and nothing built, when the
    /// object has no mesh; true once they exist.
    bool Init(const host::Ref<host::gfx::ComputeShader>& pComputeShader, int nKernelHandle_Pass1,
              int nKernelHandle_Pass2, bool bOnHighPerformancePlatform);

    /// This frame's position, local scale and rotation, then the last frame's.
    RigidbodyDataToGPUStruct GetRigidbodyDataToGPUData() const;
    /// -1 without a mesh.
    int RigidTrianglesCount();

    const host::Mat4& WorldToLocalMat() const { return m_WorldToLocalMat; }
    const host::Vec3& Pos() const { return m_Pos; }
    const host::Vec3& Scale() const { return m_Scale; }
    const host::Quat& Quat() const { return m_Quat; }
    const host::Mat4& WorldToLocalMat_Last() const { return m_WorldToLocalMat_Last; }
    const host::Vec3& Pos_Last() const { return m_Pos_Last; }
    const host::Vec3& Scale_Last() const { return m_Scale_Last; }
    const host::Quat& Quat_Last() const { return m_Quat_Last; }

    const host::Ref<host::gfx::Mesh>& GetMesh() const { return m_pMesh; }
    const host::Ref<host::gfx::ComputeBuffer>& GetNormalsBuffer() const { return m_pComputeBuffer_OutNormals; }
    const host::Ref<host::gfx::ComputeBuffer>& GetVerticesBuffer() const { return m_pComputeBuffer_OutVertices; }
    const host::Ref<host::gfx::ComputeBuffer>& GetTrianglesBuffer() const { return m_pComputeBuffer_OutTriangles; }

    void ShowMesh(bool bShow);

    static void describe(base::TypeBuilder<KVPFabricRigidbody>& type);

private:
    /// Before the solvers' late updates, which read the transform.
    int executionOrder() const override { return -100; }
    void onLateUpdate() override;
    void onDestroy() override;
    void readTransform();

    host::Ref<host::gfx::Mesh> m_pMesh;
    host::Ref<host::gfx::Renderer> m_pRenderer;
    std::vector<int> m_CollisionObjNormalDataArray;
    std::vector<host::Vec3> m_OutNormalsArray;
    int m_nRigidTrianglesCount = -1;
    host::Ref<host::gfx::ComputeBuffer> m_pComputeBuffer_OutNormals;
    host::Ref<host::gfx::ComputeBuffer> m_pComputeBuffer_OutVertices;
    host::Ref<host::gfx::ComputeBuffer> m_pComputeBuffer_OutTriangles;
    host::Mat4 m_WorldToLocalMat{1};
    host::Vec3 m_Pos{};
    host::Vec3 m_Scale{};
    host::Quat m_Quat{};
    host::Mat4 m_WorldToLocalMat_Last{1};
    host::Vec3 m_Pos_Last{};
    host::Vec3 m_Scale_Last{};
    host::Quat m_Quat_Last{};
};

}  // namespace ovix::render

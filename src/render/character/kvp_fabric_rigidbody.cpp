/*
 * Prepares a mesh as a collision body for the cloth kernels and tracks its pose over two frames.
 * `Init` runs two kernel passes over the mesh and keeps buffers of normals, vertices and
 * triangles. After that, each late update moves the current pose to the last one and reads a new
 * one, and the packed record carries both.
 */
#include "render/character/kvp_fabric_rigidbody.h"

#include "base/type_builder.h"
#include "host/gfx/renderer.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::gfx::ComputeBuffer;

const KVPFabricRigidbody::Uniforms& uniforms() {
    static const KVPFabricRigidbody::Uniforms ids;
    return ids;
}

// Bytes in three tightly packed 4-byte floats, one position or normal.
constexpr int vectorStride = 12;

}  // namespace

bool KVPFabricRigidbody::Init(const Ref<host::gfx::ComputeShader>& pComputeShader, int nKernelHandle_Pass1,
                              int nKernelHandle_Pass2, bool bOnHighPerformancePlatform) {
    if (m_bIsInitOK) return true;
    readTransform();
    // Starting with both poses equal keeps the first record from showing a movement that never
    // happened.
    m_WorldToLocalMat_Last = m_WorldToLocalMat;
    m_Pos_Last = m_Pos;
    m_Scale_Last = m_Scale;
    m_Quat_Last = m_Quat;

    const Ref<host::gfx::MeshFilter> filter = sceneObject().getComponent<host::gfx::MeshFilter>();
    // Without a mesh the body stays unprepared, and a later call tries again from the top.
    if (!filter || !filter->mesh) return false;
    m_pMesh = filter->mesh;
    const host::gfx::MeshData& mesh = m_pMesh->data();
    const int vertices = m_pMesh->vertexCount();
    const std::vector<int> triangles = mesh.triangles();

    // Three zeroed integers per vertex, uploaded as the starting content of the buffer that both
    // passes share.
    m_CollisionObjNormalDataArray.assign(static_cast<std::size_t>(vertices) * 3, 0);
    m_OutNormalsArray.assign(vertices, host::Vec3());
    const auto meshVertices = host::makeAsset<ComputeBuffer>(vertices, vectorStride);
    meshVertices->upload(mesh.positions);
    const auto meshNormals = host::makeAsset<ComputeBuffer>(vertices, vectorStride);
    meshNormals->upload(mesh.normals);
    const auto accumulators = host::makeAsset<ComputeBuffer>(vertices * 3, 4);
    accumulators->upload(m_CollisionObjNormalDataArray);
    host::gfx::PropertyBlock& pass1 = pComputeShader->bindings(nKernelHandle_Pass1);
    pass1.setBuffer(uniforms().m_nMeshVerticesDataID, meshVertices);
    pass1.setBuffer(uniforms().m_nMeshNormalsDataID, meshNormals);
    pass1.setBuffer(uniforms().m_nCollisionObjNormalDataID, accumulators);
    // Rounds up so that a partly filled group still runs: 100 vertices in groups of 32 give 4,
    // dispatched as 4 by 4. The divisor has to agree with the thread count of the kernel in use.
    const int groups = (vertices - 1) / (bOnHighPerformancePlatform ? 32 : 16) + 1;
    pComputeShader->dispatch(nKernelHandle_Pass1, groups, groups, 1);

    m_pComputeBuffer_OutNormals = host::makeAsset<ComputeBuffer>(vertices, vectorStride);
    m_pComputeBuffer_OutNormals->upload(m_OutNormalsArray);
    m_pComputeBuffer_OutVertices = host::makeAsset<ComputeBuffer>(vertices, vectorStride);
    m_pComputeBuffer_OutVertices->upload(mesh.positions);
    m_pComputeBuffer_OutTriangles = host::makeAsset<ComputeBuffer>(static_cast<int>(triangles.size()), 4);
    m_pComputeBuffer_OutTriangles->upload(triangles);
    host::gfx::PropertyBlock& pass2 = pComputeShader->bindings(nKernelHandle_Pass2);
    pass2.setBuffer(uniforms().m_nNormalsForCollisionID, m_pComputeBuffer_OutNormals);
    pass2.setBuffer(uniforms().m_nCollisionObjNormalDataID, accumulators);
    // This pass is bound to the accumulators that the first pass was given, so it has to be
    // dispatched second. 1025 vertices at 1024 a group take 2 groups.
    pComputeShader->dispatch(nKernelHandle_Pass2, (vertices - 1) / (bOnHighPerformancePlatform ? 1024 : 512) + 1, 1, 1);

    // These three served the two passes alone. The output buffers are members and live until
    // `onDestroy`.
    meshVertices->release();
    meshNormals->release();
    accumulators->release();
    m_bIsInitOK = true;
    return true;
}

RigidbodyDataToGPUStruct KVPFabricRigidbody::GetRigidbodyDataToGPUData() const {
    return {GpuFloat3::of(m_Pos),      GpuFloat3::of(m_Scale),      GpuFloat4::of(m_Quat),
            GpuFloat3::of(m_Pos_Last), GpuFloat3::of(m_Scale_Last), GpuFloat4::of(m_Quat_Last)};
}

int KVPFabricRigidbody::RigidTrianglesCount() {
    // -1 means not counted yet. It is also the answer before `Init` has found a mesh, and as it is
    // not a final count, a later call counts again. 36 indices make 12 triangles.
    if (m_nRigidTrianglesCount != -1) return m_nRigidTrianglesCount;
    if (!m_pMesh) return -1;
    m_nRigidTrianglesCount = static_cast<int>(m_pMesh->data().triangles().size() / 3);
    return m_nRigidTrianglesCount;
}

void KVPFabricRigidbody::ShowMesh(bool bShow) {
    // This switches drawing alone; the collision buffers and the pose stay as they are.
    if (!m_pRenderer) m_pRenderer = sceneObject().getComponent<host::gfx::MeshRenderer>();
    if (m_pRenderer) m_pRenderer->setEnabled(bShow);
}

void KVPFabricRigidbody::onLateUpdate() {
    // The old pose has to be saved before the transform is read, or both poses would be the same
    // and the body would seem to stand still.
    m_WorldToLocalMat_Last = m_WorldToLocalMat;
    m_Pos_Last = m_Pos;
    m_Scale_Last = m_Scale;
    m_Quat_Last = m_Quat;
    readTransform();
}

void KVPFabricRigidbody::readTransform() {
    const host::Transform& own = transform();
    m_WorldToLocalMat = own.worldToLocal();
    m_Pos = own.position();
    m_Scale = own.localScale();
    m_Quat = own.rotation();
}

void KVPFabricRigidbody::onDestroy() {
    for (const auto* buffer :
         {&m_pComputeBuffer_OutNormals, &m_pComputeBuffer_OutVertices, &m_pComputeBuffer_OutTriangles})
        if (*buffer) (*buffer)->release();
}

void KVPFabricRigidbody::describe(base::TypeBuilder<KVPFabricRigidbody>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, KVPFabricRigidbody, m_strParentBoneName);
}

}  // namespace ovix::render

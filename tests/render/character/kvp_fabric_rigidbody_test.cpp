/*
 * Sets up a collision body from a mesh and checks what it sends to the cloth shader's two setup
 * kernels. The fixture builds meshes of a chosen vertex and index count and passes both kernels to
 * Init, which fills the body's buffers and dispatches once. The tests then look at the recorded
 * dispatches, at the buffers' lifetime, and at the pose record, which pairs the current transform
 * with that of the frame before.
 */
#include <array>

#include "host/gfx/mesh.h"
#include "render/character/kvp_fabric_rigidbody.h"
#include "support/gfx_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using namespace testing;
using host::Ref;
using host::Vec3;
using support::IsNear;

class CollisionBody : public support::GfxTest {
protected:
    // Only the counts matter to these tests. The vertices lie in a row along x, the normals point
    // up, and each index is 0, so the triangles have no area.
    Ref<KVPFabricRigidbody> bodyWith(int vertices, int indices) {
        host::gfx::MeshData data;
        for (int i = 0; i < vertices; ++i) data.positions.emplace_back(static_cast<float>(i), 0, 0);
        data.normals.assign(vertices, Vec3(0, 1, 0));
        data.subMeshes = {std::vector<int>(indices, 0)};
        object.addComponent<host::gfx::MeshFilter>()->mesh = host::makeAsset<host::gfx::Mesh>(std::move(data));
        return object.addComponent<KVPFabricRigidbody>();
    }
    // Looks both kernels up by name on the fixture's own copy of the shader, and returns whether
    // the body is ready for use.
    bool init(KVPFabricRigidbody& body, bool highPerformance = false) {
        return body.Init(shader, shader->findKernel("CSMain_InitRigidbodyObj_Pass1"),
                         shader->findKernel("CSMain_InitRigidbodyObj_Pass2"), highPerformance);
    }

    Ref<host::gfx::ComputeShader> shader = host::gfx::ComputeShader::find("Cloth")->copy();
    host::SceneObject& object = support::addNode("body", nullptr, {1, 2, 3})->sceneObject();
};

TEST_F(CollisionBody, SetUpHandsTheMeshToBothKernelsOnce) {
    const auto body = bodyWith(1000, 36);
    ASSERT_TRUE(init(*body));
    const support::Calls kernels = dispatches();
    ASSERT_THAT(kernels, SizeIs(2));
    // 1000 vertices in groups of 16 make 62.5, which rounds up to 63 so that the last vertices are
    // covered too.
    EXPECT_EQ(kernels[0].groups, host::Vec3Int(63, 63, 1));
    // 1000 vertices of three 4-byte floats.
    EXPECT_EQ(kernels[0].bufferContents.at("m_MeshVerticesData").size(), 12000u);
    EXPECT_EQ(kernels[0].bufferContents.at("m_CollisionObjNormalData"), base::Bytes(12000));
    EXPECT_EQ(kernels[1].groups, host::Vec3Int(2, 1, 1));
    EXPECT_EQ(kernels[1].bufferContents.at("m_NormalsForCollision"), base::Bytes(12000));
    EXPECT_EQ(body->GetTrianglesBuffer()->byteSize(), 36 * 4u);
    EXPECT_EQ(body->RigidTrianglesCount(), 12);
    // A repeated call reports success but does no work, so the number of dispatches stays at two.
    EXPECT_TRUE(init(*body));
    EXPECT_THAT(dispatches(), SizeIs(2));

    const auto big = host::makeAsset<host::gfx::Mesh>(host::gfx::MeshData{});
    // The new mesh is empty, so a fresh count would give 0 and not 12.
    object.getComponent<host::gfx::MeshFilter>()->mesh = big;
    EXPECT_EQ(body->RigidTrianglesCount(), 12);  // counted once

    // The references are taken before the body goes. That they turn false afterwards shows that
    // the body owns the buffers and releases them when it is destroyed.
    const std::array buffers{body->GetVerticesBuffer(), body->GetNormalsBuffer(), body->GetTrianglesBuffer()};
    host::destroyImmediately(body);
    for (const auto& buffer : buffers) EXPECT_FALSE(buffer);
}

TEST_F(CollisionBody, AHighPerformancePlatformUsesWiderGroups) {
    ASSERT_TRUE(init(*bodyWith(1000, 3), true));
    // With groups twice as wide, 1000 / 32 = 31.25 rounds up to 32.
    EXPECT_EQ(dispatches()[0].groups, host::Vec3Int(32, 32, 1));
    EXPECT_EQ(dispatches()[1].groups, host::Vec3Int(1, 1, 1));
}

TEST_F(CollisionBody, WithoutAMeshItStaysUnprepared) {
    const auto body = object.addComponent<KVPFabricRigidbody>();
    EXPECT_FALSE(init(*body));
    // -1 says that there is no mesh to count, which differs from a mesh with 0 triangles.
    EXPECT_EQ(body->RigidTrianglesCount(), -1);
    // A mesh filter that holds no mesh is refused just like a missing filter, and neither attempt
    // may dispatch anything.
    object.addComponent<host::gfx::MeshFilter>();
    EXPECT_FALSE(init(*body));
    EXPECT_FALSE(body->m_bIsInitOK);
    EXPECT_THAT(dispatches(), IsEmpty());
}

TEST_F(CollisionBody, TheLastPoseLagsOneFrameBehind) {
    const auto body = bodyWith(3, 3);
    ASSERT_TRUE(init(*body));
    // The scale changes after Init but before the first frame, so the record below must still give
    // 1 as the last scale.
    object.transform().setLocalScale({2, 2, 2});
    // Before a frame has run there is no earlier pose, and the last position equals the current
    // one.
    EXPECT_THAT(body->Pos_Last(), IsNear(body->Pos()));
    object.transform().setPosition({4, 5, 6});
    runFrames(1);
    const RigidbodyDataToGPUStruct record = body->GetRigidbodyDataToGPUData();
    EXPECT_THAT(record.m_Pos.vec(), IsNear(Vec3(4, 5, 6)));
    EXPECT_THAT(record.m_Scale.vec(), IsNear(Vec3(2, 2, 2)));
    // After one frame the last pose is the one from set-up, while the current values already show
    // both changes.
    EXPECT_THAT(record.m_Pos_Last.vec(), IsNear(Vec3(1, 2, 3)));
    EXPECT_THAT(record.m_Scale_Last.vec(), IsNear(Vec3(1, 1, 1)));
    // A w of 1 is the unrotated quaternion.
    EXPECT_EQ(record.m_Rote_Last.w, 1);
}

}  // namespace
}  // namespace ovix::render

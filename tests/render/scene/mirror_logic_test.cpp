/*
 * Places a MirrorLogic on a quad and follows the planar reflection description it maintains. Each
 * frame either creates the description, refreshes it from the quad's transform, or drops it when
 * its camera data is gone. The test steps through these one frame at a time, because dropping and
 * rebuilding happen in separate updates.
 */
#include "render/scene/mirror_logic.h"

#include "host/gfx/camera.h"
#include "host/gfx/renderer.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "support/host_test.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

class Mirror : public support::HostTest {
protected:
    // Runs after both members exist, so the camera and the pose are added later than the
    // MirrorLogic but still before the first frame, which is when the description is built.
    Mirror() {
        glass->sceneObject().addComponent<gfx::Camera>()->setEnabled(false);
        glass->transform().setPosition({1, 2, 3});
        glass->transform().setEulerAngles({90, 0, 0});
    }

    host::Ref<gfx::MeshRenderer> glass = gfx::createPrimitive(gfx::Primitive::Quad);
    // Size and frame skip are chosen here so that the test can find them again in the description.
    host::Ref<MirrorLogic> mirror = glass->sceneObject().addComponent<MirrorLogic>([](MirrorLogic& made) {
        made.m_fRTSize = 256;
        made.m_nFrameSkip = 1;
    });
};

TEST_F(Mirror, ItDescribesItsPlaneAndRebuildsTheDescriptionWhenBroken) {
    runFrames(1);
    const auto first = mirror->m_pPlanarReflection;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->TargetRenderer, glass);
    EXPECT_EQ(first->TargetSize, 256);
    EXPECT_EQ(first->m_nFrameSkip, 1u);
    EXPECT_EQ(first->TexNameInShader, gfx::PropertyId("_MainTex"));
    EXPECT_EQ(first->DepthNameInShader, gfx::PropertyId("_InDepthTexture"));
    EXPECT_EQ(first->ReflectionCameraData->CameraUsage(), KorvaneAdditionalCameraData::CameraUsageEnum::Reflection);
    EXPECT_TRUE(PlanarReflection::AllReflectionObjsMap().empty()) << "a mirror does not register itself";

    // Checks through the pointer taken earlier, so the existing description has to be updated in
    // place and not replaced. Its direction follows the quad's up axis.
    glass->transform().setPosition({0, 5, 0});
    runFrames(1);
    EXPECT_EQ(first->Position, host::Vec3(0, 5, 0));
    EXPECT_THAT(first->RefDir, support::IsNear(glass->transform().up()));

    // Breaks the description from outside. The first frame after this only notices and drops it,
    // and it takes a second one to build a replacement.
    host::destroyImmediately(first->ReflectionCameraData);
    runFrames(1);
    EXPECT_FALSE(mirror->m_pPlanarReflection) << "dropped, and the update ends there";
    runFrames(1);
    ASSERT_TRUE(mirror->m_pPlanarReflection);
    EXPECT_NE(mirror->m_pPlanarReflection, first);
}

}  // namespace
}  // namespace ovix::render

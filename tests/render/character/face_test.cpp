/*
 * Checks the lighting value that a face puts into its renderer's property block. frameLitFrom
 * plays one pipeline frame: behaviours run first and the light is entered after them, so its value
 * shows one call later. Tests therefore light the face twice from the same yaw before they expect
 * the result.
 */
#include "render/character/face_rembrandt_ref_dir.h"
#include "render/pipeline/korvane_additional_camera_data.h"
#include "support/host_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Vec4;
using support::addNode;

class FaceLighting : public support::HostTest {
protected:
    FaceLighting() { face->m_pRefDir = addNode("head"); }

    /// A frame as the pipeline runs it, with a high light at that yaw in slot 1. Answers the value that the face shows.
    float frameLitFrom(float yaw) {
        runFrames();
        FaceRembrandtRefDir::TidyLightingDataMap();
        FaceRembrandtRefDir::AddDataToLightingDataMap(camera->GetBelongCamera(), light,
                                                      host::fromEuler({-40, yaw, 0}) * host::axis::forward, 1);
        MaterialPropertyBlockManager::RunBeforeEveryCamera(*camera);
        const auto values = renderer->block(0).getVectors("m_RembrandtLightingData");
        return values.empty() ? unwritten : values.at(1).x;
    }

    // Lies outside the lighting values expected here, so it cannot be mistaken for one.
    static constexpr float unwritten = 9;
    Ref<host::gfx::Renderer> renderer = addNode("face")->sceneObject().addComponent<host::gfx::MeshRenderer>();
    Ref<FaceRembrandtRefDir> face = renderer->sceneObject().addComponent<FaceRembrandtRefDir>();
    Ref<host::gfx::Light> light = addNode("sun")->sceneObject().addComponent<host::gfx::Light>();
    Ref<KorvaneAdditionalCameraData> camera =
        support::addMainCamera({})->sceneObject().addComponent<KorvaneAdditionalCameraData>();
};

TEST_F(FaceLighting, TheValueTellsSideAndAngleAFrameLate) {
    // The size is 1 - |yaw| / 90 but not below 0, and negative yaws give the positive side: -30
    // gives 2/3, 45 gives -0.5 and 120 gives 0. Yaw 0 counts as the negative side.
    const std::pair<float, float> cases[] = {{0, -1}, {-45, 0.5f}, {45, -0.5f}, {120, 0}, {-30, 2.0f / 3}};
    float previous = 1;
    for (const auto& [yaw, value] : cases) {
        EXPECT_NEAR(frameLitFrom(yaw), previous, 1e-3f) << yaw;
        previous = frameLitFrom(yaw);
        EXPECT_NEAR(previous, value, 1e-3f) << yaw;
    }
    EXPECT_EQ(renderer->block(0).getVector("m_RefDir_Right"), Vec4(-1, 0, 0, 0));
}

TEST_F(FaceLighting, MagneticModeCreepsToThePreferredValue) {
    face->m_MagneticAngleList_H = {0, 0.5f, 1};
    // Stops are mirrored for negative values. A tie goes to the lower one, 0.25 to 0 and -0.25 to
    // -0.5, and 2 lies beyond the stops and stays as it is.
    const std::pair<float, float> snaps[] = {{0.3f, 0.5f}, {0.25f, 0}, {-0.25f, -0.5f}, {-0.8f, -1}, {2, 2}};
    for (const auto& [value, target] : snaps)
        EXPECT_EQ(FaceRembrandtRefDir::FindMagneticTarget(value, face->m_MagneticAngleList_H), target) << value;

    face->m_bOnMagnetic_H = true;
    face->m_fMagneticSpeed_H = 0.1f;
    frameLitFrom(-9);
    // The two yaws stand for 0.9 and 0.6. The next value is a first step of 0.0125 from 1, the
    // stop nearest to 0.9, towards 0.5. The higher speed then lands on 0.5 without overshooting.
    EXPECT_NEAR(frameLitFrom(-36), 0.9f, 1e-4f) << "the first value is not drawn anywhere";
    EXPECT_NEAR(frameLitFrom(-36), 1 - 0.0125f, 1e-4f);
    face->m_fMagneticSpeed_H = 5;
    EXPECT_EQ(frameLitFrom(-36), 0.5f);
}

TEST_F(FaceLighting, NothingIsWrittenForAnUnlistedCameraOrWithoutTheHead) {
    face->m_CanActiveCameraNameList = {"portrait"};
    EXPECT_EQ(frameLitFrom(0), unwritten);
    camera->setCameraName("portrait");
    host::destroyImmediately(&face->m_pRefDir->sceneObject());
    EXPECT_EQ(frameLitFrom(0), unwritten);

    face->m_pRefDir = addNode("head");
    MaterialPropertyBlockManager::RunBeforeEveryCamera(*camera);
    EXPECT_TRUE(renderer->block(0).has("m_RefDir_Up")) << "it stayed registered";

    host::destroyImmediately(face);
    // The renderer outlives the component, and its block shows 1, as it does before a light has
    // reached the face.
    EXPECT_EQ(frameLitFrom(0), 1);
}

}  // namespace
}  // namespace ovix::render

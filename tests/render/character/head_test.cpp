/*
 * Drives a head bone towards a target or the camera and measures the resulting yaw. The fixture
 * builds the chain actor, spine, twist, neck, head, and a per-frame hook writes the animated pose
 * back to those bones, so what the component adds has to be applied anew each frame. Most tests
 * place the target, run enough frames for the easing to settle, and compare world yaw. Others
 * cover resetting to the animation, sharing the turn among ancestors, removing the helper nodes
 * and reporting missing bones.
 */
#include "host/gfx/camera.h"
#include "render/character/actor_head_behaviors.h"
#include "support/host_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Transform;
using host::Vec3;
using support::addNode;
using State = ActorHeadBehaviors::HeadBehaviorStaly;

// Measuring the difference from 0 gives a signed angle, so a turn to the left reads as -44 and not
// as 316.
float yawOf(const Transform& bone) { return host::deltaAngle(0, bone.eulerAngles().y); }
Vec3 atYaw(float degrees) { return host::angleAxis(degrees, host::axis::up) * Vec3(0, 0, 5); }

class Head : public support::HostTest {
protected:
    Head() {
        look->m_pHeadBone = head;
        look->m_pFaceDir = addNode("face", head);
        look->m_pLookTarget = target;
        look->m_bAutoTargetDir = true;
        look->m_nHeadBehaviorStaly = State::LookTarget;
        eachFrame = [this] {
            // Without this the turns of earlier frames would add up in the bones, as no real
            // animation resets them here.
            for (const auto& bone : {actor, spine, twist, neck}) bone->setLocalRotation({});
            head->setLocalEulerAngles({0, 0, animatedRoll});
        };
    }

    float settleOn(float yaw) {
        target->setPosition(atYaw(yaw));
        // The head eases towards its goal, so the yaw is read only after enough frames for it to
        // come to rest.
        runFrames(240);
        return yawOf(*head);
    }

    Ref<Transform> actor = addNode("actor");
    Ref<Transform> spine = addNode("spine", actor);
    Ref<Transform> twist = addNode("twist", spine);
    Ref<Transform> neck = addNode("neck", twist);
    Ref<Transform> head = addNode("head", neck);
    Ref<Transform> target = addNode("target");
    Ref<ActorHeadBehaviors> look = actor->sceneObject().addComponent<ActorHeadBehaviors>();
    float animatedRoll = 0;
};

TEST_F(Head, ATargetMayStrayFurtherThanItMayEnter) {
    // Beyond the range the sideways part is clamped to sin 45 and the direction normalised again.
    const std::pair<float, float> steps[] = {{30, 30}, {50, 45}, {60, 0}, {50, 0}, {-44, -44}, {170, 0}};
    // The steps share one component, so their order matters. At 50 the target is kept because it
    // was already followed at 30, at 60 it is lost, and on returning to 50 it is not taken up
    // again. It has to come well inside, as at -44.
    for (const auto& [targetYaw, headYaw] : steps) EXPECT_NEAR(settleOn(targetYaw), headYaw, 0.5f) << targetYaw;
}

TEST_F(Head, OneStepCoversAtMostFourTenthsEvenWithAWideRange) {
    look->m_HeadRoteRange_Horizontal = {-90, 90};
    target->setPosition(atYaw(20));
    runFrames(1, 0.3);
    // 0.4 of the 20 degrees is 8, however long the frame is.
    EXPECT_NEAR(yawOf(*head), 8, 0.01f);
}

TEST_F(Head, TheCameraIsFollowedOnlyOnceThereIsALookTarget) {
    support::addMainCamera(atYaw(-25));
    look->m_nHeadBehaviorStaly = State::LookCamera;
    look->m_pLookTarget = nullptr;
    EXPECT_EQ(settleOn(30), 0);
    look->m_pLookTarget = target;
    // The head goes to the camera's -25 and not to the target's 30, so the target only has to
    // exist.
    EXPECT_NEAR(settleOn(30), -25, 0.1f);
}

TEST_F(Head, AResetEndsAndGivesTheAnimatedRollBack) {
    runFrames();
    animatedRoll = 15;
    settleOn(30);
    look->m_nHeadBehaviorStaly = State::ResetToAnim;
    runFrames(10);
    EXPECT_EQ(look->m_nHeadBehaviorStaly, State::ResetToAnim);
    // A right vector without a y part means no roll, so the new animated 15 degrees do not show
    // before the reset is over.
    EXPECT_NEAR(head->right().y, 0, 1e-3f) << "level while it turns back";
    runFrames(120);
    // The component leaves the reset state by itself, somewhere between 10 and 130 frames after it
    // began.
    EXPECT_EQ(look->m_nHeadBehaviorStaly, State::NotRun);
    EXPECT_NEAR(head->eulerAngles().z, 15, 1e-3f);
}

TEST_F(Head, AncestorsTakeTheirSharesWithoutTurningTheHead) {
    look->m_nSubPartsCount = 2;
    look->m_ExcludeBoneNames = {"twist"};
    EXPECT_NEAR(settleOn(40), 40, 0.1f);
    // These are world yaws, so the neck's 14.8 degrees already include the spine's 5.2. The
    // excluded twist bone does not use up one of the two shares.
    EXPECT_NEAR(yawOf(*neck), 40 * 0.3704f, 0.05f);
    EXPECT_NEAR(yawOf(*spine), 40 * 0.1296f, 0.05f);
    EXPECT_EQ(yawOf(*actor), 0);

    look->m_nSubPartsCount = 9;
    // The list of sharing bones is built from the count, so it is rebuilt after the count changes.
    look->InitSubParts();
    EXPECT_NEAR(settleOn(40), 40, 0.1f);
    EXPECT_NEAR(yawOf(*actor), 40 * 0.784f / 3.652f, 0.05f) << "the chain ends at the root";
}

TEST_F(Head, ItsMarkersGoWithIt) {
    runFrames();
    ASSERT_TRUE(actor->find("HeadParentBone") && neck->find("FaceDirOriginal"));
    host::destroy(look);
    // The destruction is not immediate, so frames have to pass before the markers are gone.
    runFrames(2);
    EXPECT_FALSE(actor->find("HeadParentBone") || neck->find("FaceDirOriginal"));
}

TEST_F(Head, AMissingBoneIsReportedOnce) {
    look->m_pFaceDir = nullptr;
    actor->sceneObject().addComponent<ActorHeadBehaviors>();
    runFrames(3);
    // Two components run here, the fixture's without a face direction and a second without any
    // bone. Three frames give one message from each.
    EXPECT_THAT(errors(), testing::ElementsAre("没有指定面部方向！！！", "没有指定头部行为目标骨骼！！！"));
}

}  // namespace
}  // namespace ovix::render

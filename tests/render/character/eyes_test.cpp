/*
 * Checks where eyelids and pupils end up when control positions shape their path. The blink test
 * steps an animation group in quarter seconds and compares the lid with a list of heights. The
 * pupil tests put eyes on a face and move the main camera, which the pupils follow, until they
 * settle; one places a pupil on its surface directly.
 */
#include "render/character/actor_eyelid_behaviors.h"
#include "render/character/actor_pupil_behaviors.h"
#include "support/host_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Transform;
using host::Vec3;
using support::addNode;
using support::IsNear;

using Eyelids = support::HostTest;

TEST_F(Eyelids, BlinksPlayInTurnAndSurviveAShortenedList) {
    const auto eye = addNode("eye", nullptr, {0, 10, 0});
    const auto lid = eye->sceneObject().addComponent<ActorEyelidBehaviors>();
    lid->m_pEyelidNode = addNode("lid");
    lid->m_ControlPos = {Vec3(0, 1, 0), Vec3(0, 2, 0), Vec3(0, 3, 0), Vec3(0, 4, 0)};
    const auto group = eye->sceneObject().addComponent<ActorEyelidBehaviorsAnimGroup>();
    group->m_EyelidList = {lid};
    group->m_AnimDataList = {{0.5f, 0.75f, 0, 0.75f}, {0, 0, 0.5f, 0}};
    const auto expectHeights = [&](std::initializer_list<float> heights) {
        for (const float& height : heights) {
            runFrames(1, 0.25);
            EXPECT_NEAR(lid->m_pEyelidNode->position().y, height, 1e-4f) << "frame " << &height - heights.begin();
        }
    };
    // The first entry's 0.5, 0.75, 0 and 0.75 seconds become two, three, one and three frames,
    // since a phase without length still takes a frame. Thirds of the curve give 12, 13 and 14. At
    // rest the lid is at the eye's own height of 10, not at the 11 where the curve begins.
    const auto slowBlink = {10.0f, 10.0f, 12.0f, 13.0f, 14.0f, 14.0f, 13.0f, 12.0f, 10.0f};

    expectHeights(slowBlink);
    expectHeights({10, 14, 14, 14, 10});
    expectHeights(slowBlink);
    // The second entry would be next, so removing it has to send the group back to the first.
    group->m_AnimDataList.pop_back();
    expectHeights(slowBlink);
}

class Pupils : public support::HostTest {
protected:
    /// A flat eye on which the surface position (x, y) lies at (-x, y) times `size`.
    Ref<ActorPupilBehaviorsCartoon> addEye(const Vec3& position, float size = 1) {
        const auto eye = addNode("eye", face, position);
        const auto pupil = eye->sceneObject().addComponent<ActorPupilBehaviorsCartoon>();
        pupil->m_pPupilNode = addNode("pupil", eye);
        // Rows run from the top down and columns from -x to +x, so for size 1 the first point is
        // (-1, 1, 0), which is surface position (1, 1).
        for (int row = 0; row < 5; ++row)
            for (int column = 0; column < 5; ++column)
                pupil->m_PupilControllerPosArray[row * 5 + column] = Vec3(column - 2, 2 - row, 0) * (size / 2);
        return pupil;
    }

    Ref<Transform> face = addNode("face");
    Ref<Transform> camera = support::addMainCamera({0, 0, 1000});
};

TEST_F(Pupils, FollowUpToTheirBoundsAndRecentreBeyondTheResetBounds) {
    const auto node = addEye({})->m_pPupilNode;
    const float longestStep = 1.5f * 2 / 60;  // The blend at a seam adds up to half to the speed.
    const struct {
        float x, y, side;
        Vec3 expected;
    } cases[] = {
        {0.2f, 0.15f, 1, {0.2f, 0.15f, 0}},
        {-0.7f, 0.6f, 1, {-0.3572f, 0.2340f, 0}},
        {0.6f, 0, 1, {}},
        {0.45f, -0.7f, 1, {0.3572f, -0.3572f, 0}},
        {0.2f, 0.15f, -1, {}},
    };
    for (const auto& [x, y, side, expected] : cases) {
        // x and y are two parts of a unit vector and the root supplies the third. Each case starts
        // where the last one ended, so the step limit covers the way back to the centre too.
        camera->setPosition(Vec3(x, y, side * std::sqrt(1 - x * x - y * y)) * 1000.0f);
        for (int frame = 0; frame < 120; ++frame) {
            const Vec3 before = node->position();
            runFrames();
            ASSERT_LT(glm::distance(before, node->position()), longestStep) << "a jump towards " << x << ", " << y;
        }
        EXPECT_THAT(node->position(), IsNear(expected, 1e-3f));
    }
}

TEST_F(Pupils, TurnWithTheSurfaceAndCrossACreaseSmoothly) {
    const auto pupil = addEye({});
    // Folds the eye into a ridge at x 0 whose sides face (-1, 0, 1) and (1, 0, 1). Near the fold
    // the two blend to straight ahead; with a merge range of zero, x 0 takes the direction of one
    // side alone.
    for (Vec3& point : pupil->m_PupilControllerPosArray) point.z = -std::abs(point.x);
    const Transform& node = *pupil->m_pPupilNode;
    const auto lookAfterMoveTo = [&](float x) {
        pupil->DoPupilMove({x, 0.5f}, node.forward());
        return node.forward();
    };
    EXPECT_THAT(lookAfterMoveTo(0.5f), IsNear(host::normalized(Vec3(-1, 0, 1)), 1e-3f));
    EXPECT_THAT(node.position(), IsNear(Vec3(-0.5f, 0.5f, -0.5f)));
    for (const float x : {1e-4f, 0.0f, -1e-4f}) EXPECT_THAT(lookAfterMoveTo(x), IsNear(host::axis::forward, 0.01f));

    pupil->m_fBezierSurfaceMergRange = 0;
    EXPECT_THAT(lookAfterMoveTo(0), IsNear(host::normalized(Vec3(1, 0, 1)), 1e-3f));
    EXPECT_THAT(errors(), testing::IsEmpty());
}

TEST_F(Pupils, DrawnTogetherTheyHoldBack) {
    const auto pair = [&](float x) {
        const auto one = addEye({x, 0, 0}), other = addEye({-x, 0, 0});
        one->m_CrossEyePupilList = {other};
        other->m_CrossEyePupilList = {one};
        return one->m_pPupilNode;
    };
    // The lone eye is the yardstick, at the same place but with no partner to hold it back.
    const auto paired = pair(1), coincident = pair(0), alone = addEye({1, 0, 0})->m_pPupilNode;

    camera->setPosition({0, 200, 1000});
    runFrames(120);
    EXPECT_NEAR(paired->localPosition().y, alone->localPosition().y, 0.01f) << "looking in parallel";
    EXPECT_NEAR(coincident->localPosition().y, alone->localPosition().y, 1e-3f) << "with no spread to compare with";

    camera->setPosition({0, 0, 2});
    runFrames(120);
    // For the eye at x 1 inwards is -x. The pair still converges, but stays at least 0.05 behind
    // the lone eye.
    EXPECT_LT(paired->localPosition().x, -0.1f);
    EXPECT_GT(paired->localPosition().x, alone->localPosition().x + 0.05f);
}

}  // namespace
}  // namespace ovix::render

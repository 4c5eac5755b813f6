/*
 * Lets a FloatingObj on an anchor move a separate target node, and checks where the target ends up
 * and how it is turned. Random forces and turns are bounded by ranges on the component, so tests
 * either seed the generator or set the ranges to zero to get known results. DoRote() is also
 * called by hand, to measure the easing of a single step.
 */
#include "render/scene/floating_obj.h"

#include "host/math/random.h"
#include "host/math/rotation.h"
#include "support/host_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using host::Vec2;
using host::Vec3;

class Floating : public support::HostTest {
protected:
    // The target is a child of the anchor and the component sits on the anchor's object, so these
    // three must be declared in this order.
    host::Ref<host::Transform> anchor = support::addNode("anchor", nullptr, {1, 2, 3});
    host::Ref<host::Transform> target = support::addNode("buoy", anchor, {5, 5, 5});
    host::Ref<FloatingObj> floating =
        anchor->sceneObject().addComponent<FloatingObj>([this](FloatingObj& made) { made.m_pTargetObj = target; });
};

TEST_F(Floating, ItStartsAtTheAnchorAndDriftsNearIt) {
    // A fixed seed gives the same drift on each run, so the limits below cannot fail by chance.
    host::Random::shared().seed(7);
    runFrames(1);
    for (int i = 0; i < 600; ++i) {
        runFrames(1);
        ASSERT_TRUE(host::isFinite(target->position()));
    }
    // The target begins about 8.66 units away, at an offset of (5, 5, 5). Being within 1 unit
    // shows that it was brought to the anchor first.
    EXPECT_LT(glm::distance(target->position(), anchor->position()), 1);
    EXPECT_LT(host::angle(target->localRotation(), host::Quat(1, 0, 0, 0)), 30);
}

TEST_F(Floating, EmptyRangesLeaveNoNaNInTheTransform) {
    // With a period of 0, dividing a time by it would give infinity or NaN, which would then stay
    // in the transform.
    floating->m_ChangeRandomForceTime = floating->m_ChangeRandomRoteValueTime = Vec2(0);
    floating->m_RandomRoteValueX = floating->m_RandomRoteValueY = floating->m_RandomRoteValueZ = Vec2(0);
    runFrames(5);
    EXPECT_TRUE(host::isFinite(target->position()));
    EXPECT_TRUE(host::isFinite(target->localRotation()));
    EXPECT_EQ(target->position(), anchor->position()) << "no force at all without a period";
}

TEST_F(Floating, TheTurnEasesBackByTheFrameTimeOverTheResetTime) {
    // Zero ranges add no random turn, so the angle measured below comes from the easing alone.
    floating->m_RandomRoteValueX = floating->m_RandomRoteValueY = floating->m_RandomRoteValueZ = Vec2(0);
    runFrames(1);
    // The fraction kept is the frame time over the reset time, at most 0.95.
    const std::pair<float, float> cases[] = {{1, 90.0f / 60}, {0.01f, 90 * 0.95f}};
    for (const auto& [reset, kept] : cases) {
        floating->m_fResetRoteValue = reset;
        // Set again for each case, since DoRote() changes the rotation it starts from.
        target->setLocalRotation(host::angleAxis(90, host::axis::up));
        floating->DoRote(1.0f / 60);
        EXPECT_NEAR(host::angle(target->localRotation(), host::Quat(1, 0, 0, 0)), kept, 1e-2f) << reset;
    }
}

TEST_F(Floating, WithoutATargetNothingMoves) {
    floating->m_pTargetObj = nullptr;
    runFrames(3);
    // The anchor's (1, 2, 3) plus the local offset of (5, 5, 5), which is where the target was
    // created.
    EXPECT_EQ(target->position(), Vec3(6, 7, 8));
}

}  // namespace
}  // namespace ovix::render

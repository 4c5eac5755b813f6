/*
 * Drives a BottledWater component frame by frame with chosen frame times and reads the slosh,
 * gravity direction and colours from the renderer's property block. Frame times gather in the
 * component until a step is due, and a step turns movement since the previous one into slosh. That
 * is why tests run a frame before moving the bottle: the first step only gives later ones a
 * position to compare with.
 */
#include "render/scene/bottled_water.h"

#include "host/gfx/renderer.h"
#include "support/host_test.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Vec3;
using host::Vec4;

class Bottle : public support::HostTest {
protected:
    Bottle() { renderer->sceneObject().setName("bottle"); }

    Vec4 spring() const { return renderer->block().getVector("m_WaveSpring"); }

    // Declared before the bottle, because the component is added to this renderer's scene object
    // and members are initialised in order.
    Ref<host::gfx::MeshRenderer> renderer = host::gfx::createPrimitive(host::gfx::Primitive::Cube);
    Ref<BottledWater> bottle = renderer->sceneObject().addComponent<BottledWater>();
};

TEST_F(Bottle, StepsGatherAtLeastEightAndAtMostThirtyTwoMilliseconds) {
    // 4 ms is below the 8 ms a step needs, so the time is only stored. The second frame brings it
    // to 4 + 4 = 8 ms, which runs the step and resets the store to 0.
    runFrames(1, 0.004);
    EXPECT_TRUE(renderer->block().empty()) << "4 ms waits for the next frame";
    EXPECT_FLOAT_EQ(bottle->m_fDeltaTime, 0.004f);
    runFrames(1, 0.004);
    EXPECT_FALSE(renderer->block().empty());
    EXPECT_EQ(bottle->m_fDeltaTime, 0);

    // The first step had no previous position; a 100 ms frame counts as 32 ms.
    renderer->transform().setPosition({0.1f, 0, 0});
    runFrames(1, 0.1);
    const float dt = 0.032f;
    const float ax = 0.3f * (0.05f / dt) / dt * 0.98f;
    // The step length cancels out here: 5 * 0.3 * 0.05 * 0.98 = 0.0735 for any dt. Only the term
    // subtracted next depends on it, giving 0.07333 at 32 ms against 0.07341 at 16 ms, which the
    // tolerance of 1e-5 tells apart.
    const float sx = 5 * dt * dt * ax;
    EXPECT_NEAR(spring().x, sx - dt * sx * sx, 1e-5f);
}

TEST_F(Bottle, AMoveFromRestSloshesTheOtherWayAndNeverUpOrDown) {
    runFrames(1, 0.016);
    renderer->transform().setPosition({0.1f, 0, 0});
    runFrames(1, 0.016);
    EXPECT_NEAR(spring().x, 0.07341f, 1e-5f);
    EXPECT_EQ(spring().y, 0);
    EXPECT_EQ(renderer->block().getVector("m_vecGravityDir"), Vec4(0, -1, 0, 0));
    for (int i = 0; i < 600; ++i) runFrames(1, 0.016);
    EXPECT_NEAR(glm::length(Vec3(spring())), 0, 1e-3f) << "at rest it settles";
}

TEST_F(Bottle, ATurnTooLargeForOneStepAddsNoSlosh) {
    bottle->m_fSpringCoefficient = 0;
    runFrames(2, 0.016);
    renderer->transform().setEulerAngles({0, 40, 0});  // Scaled by 0.005: a squared length of 0.04.
    // Needs two frames, because a turn is seen one step after it was made.
    runFrames(2, 0.016);
    EXPECT_NE(bottle->m_WaveSpring, Vec3()) << "a small turn sloshes";
    // Clears what the small turn left behind, so that the exact zero expected below can only be
    // broken by the large turn.
    bottle->m_WaveSpring = bottle->m_vecSpringAcceleration = bottle->m_vecLastFrameVelocity = {};
    renderer->transform().setEulerAngles({0, 90, 0});  // 50 degrees more: 0.0625, seen a step later.
    runFrames(2, 0.016);
    EXPECT_EQ(bottle->m_WaveSpring, Vec3());
}

TEST_F(Bottle, ColourAnimationsWrapToZeroAndShowWhiteWhileOff) {
    BottledWater::ChangeColorData colour;
    colour.m_Gradient.colorKeys = {{host::colors::black, 0}, {host::colors::red, 1}};
    colour.DoUpdate(1);
    EXPECT_EQ(colour.m_fEvaluateValue, 0) << "off";
    colour.m_bEnable = true;
    colour.m_fSpeed = 0.5f;
    // At 0.5 a second, steps of one second give 0.5, then 1. The next would be 1.5 and restarts at
    // 0, without carrying the excess of 0.5 over.
    const float expected[] = {0.5f, 1, 0};
    for (const float value : expected) {
        colour.DoUpdate(1);
        EXPECT_EQ(colour.m_fEvaluateValue, value);
    }
    colour.DoUpdate(1);
    EXPECT_TRUE(host::same(Vec4(colour.CurrentColor().toVec4()), Vec4(0.5f, 0, 0, 1)));

    *bottle->m_pChangeColorData_Body = colour;
    runFrames(1, 0.016);
    EXPECT_EQ(renderer->block().getColor("m_ChangeColorData_Surface"), host::colors::white);
    EXPECT_NE(renderer->block().getColor("m_ChangeColorData_Body"), host::colors::white);
}

TEST_F(Bottle, WithoutARendererEveryStepSaysSo) {
    const auto bare = host::SceneObject::create("flask")->addComponent<BottledWater>();
    // Each frame of 16 ms is long enough for a step of its own, so two frames give two messages.
    runFrames(2, 0.016);
    EXPECT_EQ(std::ranges::count(errors(), "无法取得flask的Renderer！！！"), 2);
    clearLog();
}

}  // namespace
}  // namespace ovix::render

/*
 * Runs small scene behaviours frame by frame and compares what they leave in materials, transforms
 * and colours with values worked out by hand. A test builds a scene object, adds the behaviour,
 * lets runFrames advance by a number of frames of a given length, and then reads the result. The
 * expected numbers depend on the exact frames run before them: one more frame shifts the time, the
 * phase or the decay on which the later checks of the same test build.
 */
#include "extras/ui/rim_effect_helper.h"
#include "extras/ui/rotate_self.h"
#include "extras/ui/set_water_height.h"
#include "extras/ui/shader_time_helpers.h"
#include "extras/ui/tween_alpha.h"
#include "host/app/clock.h"
#include "host/app/input.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "host/ui/graphic.h"
#include "support/gfx_test.h"

namespace ovix::extras {
namespace {

using support::IsNear;
namespace gfx = host::gfx;

using Visuals = support::GfxTest;

// Adds nothing to Graphic; it gives the timer and tween tests a component with a material and a
// colour to work on.
class Plain : public host::ui::Graphic {};

TEST_F(Visuals, ShaderTimersCountFrameTimeAndRestartWhenEnabled) {
    const auto object = host::SceneObject::create("panel");
    const auto material = support::makeMaterial();
    material->setVector("_ScriptTime", host::Vec4(0));
    object->addComponent<Plain>()->setMaterial(material);
    const auto timer = object->addComponent<ShaderTimeHelper4Graphic>();
    // 160 frames of 0.25 s make t = 40, and the vector holds (t / 20, t, 2t, 3t) = (2, 40, 80,
    // 120). Quarter seconds are exact in binary, so the sum needs no tolerance.
    runFrames(160, 0.25);
    EXPECT_EQ(material->getVector("_ScriptTime"), host::Vec4(2, 40, 80, 120));
    // Switching off and on starts the count again: one further frame gives t = 0.25, not 40.25.
    timer->setEnabled(false);
    timer->setEnabled(true);
    runFrames(1, 0.25);
    EXPECT_EQ(material->getVector("_ScriptTime"), host::Vec4(0.0125f, 0.25f, 0.5f, 0.75f));

    const auto parent = support::makeObject("parent", support::makeMaterial());
    const auto child = support::makeObject("child", support::makeMaterial());
    child->transform().setParent(&parent->transform());
    // With concludeChildren false the child's block gets the time as well; with true the helper
    // writes to the parent's block and leaves the child's empty.
    for (const bool own : {false, true}) {
        const auto helper = parent->sceneObject().addComponent<ShaderTimeHelper4Rendeer>(
            [own](ShaderTimeHelper4Rendeer& h) { h.concludeChildren = own; });
        // Drops what the first pass wrote; otherwise the second pass would still find _ScriptTime
        // in the child's block.
        child->setBlock({});
        runFrames(2, 0.25);
        EXPECT_EQ(parent->block().getVector("_ScriptTime"), host::Vec4(0.025f, 0.5f, 1, 1.5f));
        EXPECT_EQ(child->block().has("_ScriptTime"), !own) << "concludeChildren keeps to its own object";
        // The first helper must be gone before the second pass, or it would go on writing to the
        // child where nothing is expected.
        host::destroyImmediately(helper);
    }
}

TEST_F(Visuals, RotateSelfTurnsByDegreesASecond) {
    const auto object = host::SceneObject::create("spinner");
    object->transform().setEulerAngles({10, 0, 0});
    const auto rotate = object->addComponent<RotateSelf>();
    // Until a speed is set, a second of frames leaves the rotation as it was.
    runFrames(4, 0.25);
    EXPECT_THAT(object->transform().eulerAngles(), IsNear(host::Vec3(10, 0, 0)));
    rotate->EulerAngles = {0, 90, 0};
    runFrames(4, 0.25);
    // The 90 degrees turn about the upright y axis and keep the tilt of 10 degrees, so forward
    // still points down by sin(10°). A turn about the object's own tilted axis would give (1, 0,
    // 0) instead.
    EXPECT_THAT(object->transform().forward(),
                IsNear(host::Vec3(std::cos(glm::radians(10.0f)), -std::sin(glm::radians(10.0f)), 0), 1e-3f));
}

TEST_F(Visuals, RimGlowSwingsThereAndBackInRealTime) {
    const auto renderer = support::makeObject("statue", support::makeMaterial());
    renderer->sceneObject().addComponent<RimEffectHelper>();
    while (host::clock().realTime() < 2.25f - 1e-6f) runFrames(1, std::min(0.25, 2.25 - host::clock().realTime()));
    // The last step of the loop is cut to the time that is left, so the clock lands on 2.25 even
    // if it did not start at zero.
    ASSERT_FLOAT_EQ(host::clock().realTime(), 2.25f);
    const auto& material = *renderer->material();
    EXPECT_TRUE(material.hasKeyword("RIMCOLOR"));
    // A cycle takes one second, so 2.25 lies a quarter into cycle 2, an even one that runs
    // forward: the power is 1 + 0.5 * 0.25 = 1.125, and green has a quarter of its full
    // 0.92156863.
    EXPECT_FLOAT_EQ(material.getFloat("_RimPower"), 1.125f);
    EXPECT_FLOAT_EQ(material.getFloat("_RimIntensity"), 1.25f);
    EXPECT_FLOAT_EQ(material.getColor("_RimColor").g, 0.92156863f / 4);
    runFrames(1, 1.0);  // 3.25: an odd cycle runs back
    // A quarter into cycle 3, on the way back, the fraction is 1 - 0.25 = 0.75, which gives 1 +
    // 0.5 * 0.75 = 1.375.
    EXPECT_FLOAT_EQ(material.getFloat("_RimPower"), 1.375f);
}

TEST_F(Visuals, WaterJittersWhenItsObjectStopsAndDecays) {
    const auto renderer = support::makeObject("water", support::makeMaterial());
    const auto target = host::SceneObject::create("boat");
    target->transform().setPosition({1, 2, 3});
    const auto water = renderer->sceneObject().addComponent<SetWaterHeight>(
        [&](SetWaterHeight& w) { w.Target = &target->transform(); });
    for (int step = 1; step <= 5; ++step) {
        renderer->transform().setPosition({0.1f * static_cast<float>(step), 0, 0});
        runFrames();
    }
    // Nothing jitters while the position still changes from frame to frame; the next frame is the
    // first one at rest and sets it off.
    EXPECT_EQ(water->JitterScale, 0);
    runFrames();
    // The phase grows by 0.5 a frame, and the strength shrinks by the factor 0.95 after it has
    // been used: first 1.5 * sin(0.5), then 1.5 * 0.95 * sin(1.0).
    EXPECT_NEAR(water->JitterScale, 1.5f * std::sin(0.5f), 1e-5f);
    const auto& material = *renderer->material();
    EXPECT_EQ(material.getFloat("_LevelOfWaterOffsetScale"), water->JitterScale);
    // This is the z of the target's position (1, 2, 3); the water itself stays at z = 0.
    EXPECT_EQ(material.getFloat("_LevelOfWaterZ"), 3);
    runFrames();
    EXPECT_NEAR(water->JitterScale, 1.5f * 0.95f * std::sin(1.0f), 1e-5f);
    // Decay alone would leave about 1.5 * 0.95^202 = 0.00005 by now, so the exact zero shows that
    // a small remainder is cut off.
    runFrames(200);
    EXPECT_EQ(water->damping(), 0);

    // A press sets off a weaker jitter of 0.3 while the object rests. One decay has been applied
    // by the time damping() is read.
    host::input().press(host::Key::PrimaryButton);
    runFrames();
    EXPECT_NE(water->JitterScale, 0);
    EXPECT_FLOAT_EQ(water->damping(), 0.3f * 0.95f);
}

TEST_F(Visuals, WaterWithoutATargetOrAMaterialNeverJitters) {
    const auto target = host::SceneObject::create("boat");
    const auto bare = host::SceneObject::create("bare water");
    const auto renderer = support::makeObject("untargeted water", support::makeMaterial());
    // The first water has a target but no renderer beside it, the second a material but no target.
    // Both go through the same moves, stop and press that make a complete one jitter.
    const auto waters = {
        bare->addComponent<SetWaterHeight>([&](SetWaterHeight& w) { w.Target = &target->transform(); }),
        renderer->sceneObject().addComponent<SetWaterHeight>()};
    for (int step = 1; step <= 5; ++step) {
        bare->transform().setPosition({0.1f * static_cast<float>(step), 0, 0});
        renderer->transform().setPosition({0.1f * static_cast<float>(step), 0, 0});
        runFrames();
    }
    // The press falls into the first frame at rest, so both triggers act at once; the two frames
    // after it would show a jitter that starts late.
    host::input().press(host::Key::PrimaryButton);
    for (int frame = 0; frame < 3; ++frame) {
        runFrames();
        for (const auto& water : waters) {
            EXPECT_EQ(water->JitterScale, 0) << water->sceneObject().name() << " in frame " << frame;
            EXPECT_EQ(water->damping(), 0) << water->sceneObject().name() << " in frame " << frame;
        }
    }
    // Without a target not even a zero is written to the material.
    EXPECT_FALSE(renderer->material()->has("_LevelOfWaterOffsetScale"));
}

TEST_F(Visuals, AlphaSwingsFromAndBackInRealTime) {
    const auto object = host::SceneObject::create("label");
    const auto graphic = object->addComponent<Plain>();
    object->addComponent<TweenAlpha>();
    EXPECT_EQ(graphic->color().a, 1);
    std::vector<float> alphas;
    for (int frame = 0; frame < 6; ++frame) {
        runFrames(1, 0.1);
        alphas.push_back(graphic->color().a);
    }
    // The way from 1 to 0.3 takes 0.3 s, so a frame of 0.1 s covers a third of 0.7: 0.7667,
    // 0.5333, 0.3, and then back up through 0.5333 and 0.7667 to 1.
    const float third = 1 - 0.7f / 3;
    EXPECT_THAT(alphas, testing::Pointwise(testing::FloatNear(1e-4f), {third, 1 - 0.7f * 2 / 3, 0.3f, 0.3f + 0.7f / 3,
                                                                       0.3f + 0.7f * 2 / 3, 1.0f}));

    // With no graphic beside it the tween has nothing to fade and switches itself off.
    const auto alone = host::SceneObject::create("bare")->addComponent<TweenAlpha>();
    EXPECT_FALSE(alone->enabled());
}

}  // namespace
}  // namespace ovix::extras

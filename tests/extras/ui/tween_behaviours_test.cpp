/*
 * Checks tween-driven motion by advancing frames of a fixed length and comparing transforms with
 * values worked out by hand. It covers a button that scales under the pointer, an object that
 * drifts around its place, and the tween class itself.
 */
#include "extras/ui/tween_behaviours.h"

#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using host::Vec3;
using support::IsNear;

using Tweens = support::HostTest;

TEST_F(Tweens, AButtonShrinksWhilePressedAndGrowsBackFromWhereItWas) {
    const auto object = host::SceneObject::create("button");
    object->transform().setLocalScale(Vec3(2));
    const auto button = object->addComponent<UIButtonScale>();
    button->OnPointerDown({});
    runFrames(1, 0.1);  // half way: 2 to 0.9 over 0.2 s
    EXPECT_THAT(object->transform().localScale(), IsNear(Vec3(1.45f)));
    button->OnPointerUp({});
    runFrames(1, 0.1);
    EXPECT_THAT(object->transform().localScale(), IsNear(Vec3(1.725f)));  // half way back from 1.45
    // These frames run past the end of the tween, and the scale stops at 2 instead of
    // overshooting.
    runFrames(2, 0.1);
    EXPECT_THAT(object->transform().localScale(), IsNear(Vec3(2)));

    button->OnPointerDown({});
    runFrames(1, 0.1);
    button->setActive(false);
    runFrames(2, 0.1);
    EXPECT_THAT(object->transform().localScale(), IsNear(Vec3(2)));  // the press tween stopped with it
    // A press on the inactive button starts nothing.
    button->OnPointerDown({});
    runFrames(1, 0.1);
    EXPECT_THAT(object->transform().localScale(), IsNear(Vec3(2)));
}

TEST_F(Tweens, FloatingDriftsWithinItsRangeAndRestoresWhenDisabled) {
    const auto object = host::SceneObject::create("float");
    object->transform().setLocalPosition({1, 2, 3});
    const auto floating = object->addComponent<FloatingEffect>([](FloatingEffect& effect) {
        effect.MoveRange = {0, 1, 0};
        effect.TweenMaxDuration = 0.5f;
    });
    bool moved = false;
    // 120 frames of 0.05 s are 6 s, long enough for many drifts of at most 0.5 s.
    for (int frame = 0; frame < 120; ++frame) {
        runFrames(1, 0.05);
        const Vec3 position = object->transform().localPosition();
        ASSERT_EQ(position.x, 1);
        ASSERT_EQ(position.z, 3);
        ASSERT_LE(std::abs(position.y - 2), 1.0001f);
        // An object that stood still would also pass the range check, so movement is recorded
        // separately.
        moved |= position.y != 2;
    }
    EXPECT_TRUE(moved);
    EXPECT_THAT(object->transform().localScale(), IsNear(Vec3(1)));
    floating->setEnabled(false);
    // The exact position is back at once, before another frame runs.
    EXPECT_EQ(object->transform().localPosition(), Vec3(1, 2, 3));
    runFrames(5, 0.05);
    EXPECT_EQ(object->transform().localPosition(), Vec3(1, 2, 3));
}

TEST_F(Tweens, EulerAnglesTurnTheShortWayAndTweensEndWithTheirTarget) {
    const auto object = host::SceneObject::create("dial");
    object->transform().setLocalEulerAngles({0, 350, 0});
    const auto tween = host::ui::Tween::localEulerAngles(object->transform(), {0, 10, 0}, 1);
    runFrames(1, 0.25);
    // The short way is 20 degrees up through 360, so a quarter of it gives 355; the long way down
    // would give 265.
    EXPECT_NEAR(object->transform().localEulerAngles().y, 355, 1e-3f);
    int completed = 0;
    tween->onComplete = [&completed] { ++completed; };
    host::destroyImmediately(object);
    // Another second would carry the tween past its end, yet with its target gone it stops without
    // reporting completion.
    runFrames(4, 0.25);
    EXPECT_FALSE(tween->isPlaying());
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace ovix::extras

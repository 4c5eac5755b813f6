#include "extras/debug/mesh_collision_test.h"
#include "extras/debug/test_fly.h"
#include "extras/debug/test_tools.h"
#include "host/app/input.h"
#include "host/physics/collider.h"
#include "host/physics/rigid_body.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using host::Vec3;
using testing::ElementsAre;

using TestScenes = support::HostTest;

TEST_F(TestScenes, TheShadowToolGivesEveryModelUnderItTheModeItHolds) {
    const auto tools = host::SceneObject::create("tools")->addComponent<TestTools>();
    const auto model = host::gfx::createPrimitive(host::gfx::Primitive::Cube);
    model->transform().setParent(&tools->transform());
    for (const auto mode : {TestTools::ShadowCastingMode::TwoSided, TestTools::ShadowCastingMode::ShadowsOnly,
                            TestTools::ShadowCastingMode::Off, TestTools::ShadowCastingMode::On}) {
        tools->m_nShadowCastingMode = mode;
        tools->SetAllChildModelShadowCasterState();
        EXPECT_EQ(model->shadowCastingMode, mode);
    }
}

TEST_F(TestScenes, EachSpacePressReportsItsOwnSweeps) {
    const auto mover = host::SceneObject::create("mover");
    mover->addComponent<host::physics::BoxCollider>();
    mover->addComponent<host::physics::RigidBody>();
    const auto test = mover->addComponent<MeshCollisionTest>();
    const auto wall = host::SceneObject::create("wall");
    wall->transform().setPosition({0, 0, 5});
    wall->addComponent<host::physics::BoxCollider>();

    host::input().press(host::Key::Space);
    runFrames();
    EXPECT_TRUE(test->aboutToCollide);
    EXPECT_NEAR(test->distanceToCollision, 4, 1e-3f);
    host::destroyImmediately(wall);
    host::input().press(host::Key::Space);
    runFrames();
    runFrames();  // no press, no line
    EXPECT_FALSE(test->aboutToCollide);
    EXPECT_THAT(infos(), ElementsAre(testing::StartsWith("碰撞了，共测试 1 次，共消耗 "),
                                     testing::StartsWith("未碰撞，共测试 1 次，共消耗 ")));
}

TEST_F(TestScenes, MoversStopInsideAStillAttractorAndLandWithoutNaNOnAPullingOne) {
    const auto attractor = host::SceneObject::create("attractor")->addComponent<TestCtrl>();
    attractor->radiu = 50;
    const auto fly = host::SceneObject::create("fly")->addComponent<TestFly>([&](TestFly& f) {
        f.ctrl = attractor;
        f.speed = {10, 0, 0};
    });
    fly->transform().setPosition({-60, 0, 0});
    runFrames(60, 0.1);  // flies straight in, then stops
    const Vec3 stopped = fly->transform().position();
    EXPECT_TRUE(attractor->Contain(stopped));
    EXPECT_NEAR(stopped.x, -49.5f, 0.6f);
    runFrames(5, 0.1);
    EXPECT_EQ(fly->transform().position(), stopped);

    attractor->ctrlType = TestCtrl::CtrlType::type_3;
    runFrames(200, 0.05);
    EXPECT_EQ(fly->transform().position(), attractor->transform().position());
    runFrames(5, 0.05);
    EXPECT_TRUE(std::isfinite(fly->speed.x) && std::isfinite(fly->maxgrabspeed));
    EXPECT_EQ(fly->transform().position(), attractor->transform().position());
    EXPECT_EQ(fly->_pos.size(), 270u);
}

TEST_F(TestScenes, AnOrbitingMoverSwingsInsideAShrinkingRadiusAndArrives) {
    const auto attractor = host::SceneObject::create("attractor")->addComponent<TestCtrl>([](TestCtrl& c) {
        c.ctrlType = TestCtrl::CtrlType::type_2;
        c.radiu = 40;
    });
    const auto fly = host::SceneObject::create("fly")->addComponent<TestFly>([&](TestFly& f) {
        f.ctrl = attractor;
        f.speed = {0, 10, 0};
    });
    fly->transform().setPosition({-30, 0, 0});
    float previous = 40;
    for (int frame = 0; frame < 400 && fly->transform().position() != Vec3(0); ++frame) {
        runFrames(1, 0.05);
        const float distance = glm::length(fly->transform().position());
        ASSERT_LE(distance, previous + 1e-3f);
        previous = distance;
    }
    EXPECT_EQ(fly->transform().position(), Vec3(0));
}

}  // namespace
}  // namespace ovix::extras

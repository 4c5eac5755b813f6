#include "extras/debug/fixed_point_tester.h"

#include <random>

#include "extras/fixed_point/obb_intersects.h"

#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using host::Vec3;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::StartsWith;

class Tester : public support::HostTest {
protected:
    /// Every shape far from every other, each on a transform of its own.
    host::Ref<FixedPointTester> makeTester(std::int32_t repetitions) {
        host::Ref<host::Transform>* slots[] = {&boxA,      &boxB,      &sphereA,  &sphereB,
                                               &cylinderA, &cylinderB, &capsuleA, &capsuleB};
        float x = 0;
        for (host::Ref<host::Transform>* slot : slots) {
            *slot = &host::SceneObject::create("shape")->transform();
            (*slot)->setPosition({x += 100, 0, 0});
        }
        return host::SceneObject::create("tester")->addComponent<FixedPointTester>([&](FixedPointTester& t) {
            t._boxTranxA = boxA, t._boxTranxB = boxB, t._sphereTranxA = sphereA, t._sphereTranxB = sphereB;
            t._cylinderTranxA = cylinderA, t._cylinderTranxB = cylinderB;
            t._capsuleTranxA = capsuleA, t._capsuleTranxB = capsuleB;
            t._testNum = repetitions;
        });
    }

    host::Ref<host::Transform> boxA, boxB, sphereA, sphereB, cylinderA, cylinderB, capsuleA, capsuleB;
};

TEST_F(Tester, TouchingBoxesAreLoggedByAllThreeTestsWithTheCounterRunningOn) {
    makeTester(0);
    boxB->setPosition({100.9f, 0, 0});
    runFrames();
    EXPECT_THAT(logLines(), ElementsAre("boxA 和 boxB 发生碰撞!0", "自定义OBB boxA 和 boxB 发生碰撞!1",
                                        "自定义AABB boxA 和 boxB 发生碰撞!2"));
    EXPECT_THAT(warnings(), ElementsAre(StartsWith("自定义OBB"), StartsWith("自定义AABB")));
    runFrames();
    EXPECT_EQ(logLines().back(), "自定义AABB boxA 和 boxB 发生碰撞!5");

    clearLog();
    FixedPointTester::n() = 2147483647;
    runFrames();
    EXPECT_THAT(logLines(),
                ElementsAre("boxA 和 boxB 发生碰撞!2147483647", "自定义OBB boxA 和 boxB 发生碰撞!-2147483648",
                            "自定义AABB boxA 和 boxB 发生碰撞!-2147483647"));
}

TEST_F(Tester, EveryTouchingPairIsLoggedInItsOrderAndTimingsOnlyWhenRepeated) {
    makeTester(3);
    for (host::Ref<host::Transform> t : {boxA, boxB, sphereA, sphereB, cylinderA, cylinderB, capsuleA, capsuleB})
        t->setPosition({0, 0, 0});
    runFrames();
    const char* const pairs[] = {
        "boxA 和 boxB",           "boxA 和 sphereB",   "boxA 和 cylinderB",    "boxA 和 capsuleB",
        "sphereA 和 sphereB",     "sphereA 和 boxB",   "sphereA 和 cylinderB", "sphereA 和 capsuleB",
        "cylinderA 和 cylinderB", "cylinderA 和 boxB", "cylinderA 和 sphereB", "cylinderA 和 capsuleB",
        "capsuleA 和 capsuleB",   "capsuleA 和 boxB",  "capsuleA 和 sphereB",  "capsuleA 和 cylinderB",
    };
    std::vector<std::string> expected;
    for (const char* pair : pairs)
        expected.push_back(std::string(pair) + " 发生碰撞!" + std::to_string(expected.size()));
    std::vector<std::string> lines = logLines();
    ASSERT_EQ(lines.size(), 21u);
    EXPECT_THAT(std::vector(lines.begin(), lines.begin() + 16), ElementsAreArray(expected));
    EXPECT_THAT(
        std::vector(lines.begin() + 16, lines.end()),
        ElementsAre("自定义OBB boxA 和 boxB 发生碰撞!16", StartsWith("ConvexPair box碰撞检测 3 次用时 "),
                    StartsWith("自定义ObbIntersects box碰撞检测 3 次用时 "), "自定义AABB boxA 和 boxB 发生碰撞!17",
                    StartsWith("自定义AABBIntersects box碰撞检测 3 次用时 ")));
    EXPECT_EQ(FixedPointTester::n(), 18);
}

TEST_F(Tester, ShapesTakeTheirTransformsSizeTurnAndPlace) {
    struct Case {
        const char* what;
        Vec3 boxBPosition, boxBScale, boxBAngles, sphereBPosition;
        std::vector<std::string> lines;
    };
    // Box A is a unit cube at (100, 0, 0).
    const Case cases[] = {
        {"a long box reaches",
         {102, 0, 0},
         {3.2f, 1, 1},
         {0, 0, 0},
         {9000, 0, 0},
         {"boxA 和 boxB 发生碰撞!0", "自定义OBB boxA 和 boxB 发生碰撞!1", "自定义AABB boxA 和 boxB 发生碰撞!2"}},
        // The bounds' unturned limits still overlap, so the turned boxes decide.
        {"turned about z it does not", {102, 0, 0}, {3.2f, 1, 1}, {0, 0, 90}, {9000, 0, 0}, {}},
        {"a cube turned about y misses the corner", {101.2f, 0, 1.2f}, {1, 1, 1}, {0, 45, 0}, {9000, 0, 0}, {}},
        {"the ball reaches the box",
         {5000, 0, 0},
         {1, 1, 1},
         {0, 0, 0},
         {100.9f, 0.3f, 0},
         {"boxA 和 sphereB 发生碰撞!0"}},
    };
    for (const Case& c : cases) {
        const auto tester = makeTester(0);
        boxB->setPosition(c.boxBPosition);
        boxB->setLocalScale(c.boxBScale);
        boxB->setEulerAngles(c.boxBAngles);
        sphereB->setPosition(c.sphereBPosition);
        clearLog();
        FixedPointTester::n() = 0;
        runFrames();
        EXPECT_THAT(logLines(), ElementsAreArray(c.lines)) << c.what;
        host::destroyImmediately(host::Ref<host::SceneObject>(&tester->sceneObject()));
    }
}

TEST(ConvexBoxes, AgreeWithTheSeparatingAxisTestAwayFromContact) {
    // Where the box test gives one answer for slightly smaller and slightly larger boxes, the pair is clear of
    // contact, and the search over the shapes' difference must give that answer too.
    std::mt19937 random(7001);
    std::uniform_real_distribution<double> position(-3, 3), extent(0.05, 2), angle(-180, 180);
    const auto f = [](double value) { return host::Fixed::fromFloat(value); };
    int overlapping = 0, apart = 0;
    for (int trial = 0; trial < 4000; ++trial) {
        struct Placed {
            host::FixedVector3 center, half, degrees;
        };
        std::array<Placed, 2> boxes;
        for (Placed& box : boxes) {
            box.center = {f(position(random)), f(position(random)), f(position(random))};
            box.half = {f(extent(random)), f(extent(random)), f(extent(random))};
            box.degrees = {f(angle(random)), f(angle(random)), f(angle(random))};
        }
        const auto obb = [&](const Placed& box, double scale) {
            return ObbIntersects::ObbBox{box.center,
                                         host::FixedQuaternion::fromEuler(box.degrees.x, box.degrees.y, box.degrees.z),
                                         box.half * f(scale)};
        };
        const bool small = ObbIntersects::IntersectBoxBox(obb(boxes[0], 0.999), obb(boxes[1], 0.999));
        const bool large = ObbIntersects::IntersectBoxBox(obb(boxes[0], 1.001), obb(boxes[1], 1.001));
        if (small != large) continue;
        const auto shape = [](const Placed& box) {
            host::ConvexShape made = host::ConvexShape::box(box.half * host::Fixed(2));
            made.position = box.center;
            using host::fixed::toRadians;
            made.orientation = host::FixedMatrix3::fromYawPitchRoll(toRadians(box.degrees.y), toRadians(box.degrees.x),
                                                                    toRadians(box.degrees.z));
            return made;
        };
        ASSERT_EQ(host::fixed::intersects(shape(boxes[0]), shape(boxes[1])), small) << "trial " << trial;
        ++(small ? overlapping : apart);
    }
    EXPECT_GT(overlapping, 200);
    EXPECT_GT(apart, 200);
}

}  // namespace
}  // namespace ovix::extras

#include "host/physics/queries.h"
#include "host/physics/rigid_body.h"
#include "host/physics/triggers.h"
#include "support/host_test.h"

namespace host::physics {
namespace {

using support::IsNear;
using testing::ElementsAre;
using testing::IsEmpty;
using Names = std::vector<std::string>;

const float rootTwo = std::sqrt(2.0f);

template <class Kind>
Ref<Kind> place(std::string name, const Vec3& position, float yaw = 0) {
    const Ref<SceneObject> object = SceneObject::create(std::move(name));
    object->transform().setPosition(position);
    object->transform().setEulerAngles({0, yaw, 0});
    return object->addComponent<Kind>();
}

Names inCapsule(const Vec3& start, const Vec3& end, float radius, LayerMask layers = allLayers) {
    std::vector<Ref<Collider>> found;
    overlapCapsule(start, end, radius, layers, found);
    Names names;
    for (const auto& collider : found) names.push_back(collider->name());
    return names;
}

using Physics = support::HostTest;

TEST_F(Physics, OverlapsFollowShapePoseLayerAndActivity) {
    const auto box = place<BoxCollider>("box", {0, 0, 0}, 45);
    const auto ball = place<SphereCollider>("ball", {4, 0, 0});
    ball->transform().setLocalScale({1, -4, 1});
    ball->sceneObject().setLayer(31);

    EXPECT_THAT(inCapsule({-9, 0, 0}, {9, 0, 0}, 0), ElementsAre("box", "ball"));
    EXPECT_THAT(inCapsule({-9, 0, 0}, {9, 0, 0}, 0, 1u << 31), ElementsAre("ball"));
    // The turned box's edge is at z = 0.707, and the scaled ball reaches z = 2.
    EXPECT_THAT(inCapsule({-9, 0, 1}, {7, 0, 1}, 0.30f), ElementsAre("box", "ball"));
    EXPECT_THAT(inCapsule({-9, 0, 1}, {7, 0, 1}, 0.29f), ElementsAre("ball"));
    EXPECT_THAT(inCapsule({4, 0, 9}, {4, 0, 3}, 1), ElementsAre("ball")) << "touching counts";
    EXPECT_THAT(inCapsule({4, 0, 9}, {4, 0, 3}, 0.99f), IsEmpty());

    std::vector<Ref<Collider>> found;
    overlapSphere({0.6f, 0, 0.6f}, 0.3f, allLayers, found);
    EXPECT_TRUE(found.empty()) << "inside the box's bounds, but off its face";
    overlapSphere({0.6f, 0, 0.6f}, 0.4f, allLayers, found);
    EXPECT_EQ(found.size(), 1u);

    box->setEnabled(false);
    destroyImmediately(&ball->sceneObject());
    EXPECT_THAT(inCapsule({-9, 0, 0}, {9, 0, 0}, 1), IsEmpty());
}

TEST_F(Physics, TheClosestPointIsOnTheSurfaceOrThePointInside) {
    const auto box = place<BoxCollider>("box", {1, 0, 0}, 90);
    box->size = {2, 2, 6};
    EXPECT_THAT(box->closestPoint({9, 9, 0.5f}), IsNear(Vec3(4, 1, 0.5f)));
    EXPECT_EQ(box->closestPoint({2, 0, 0.5f}), Vec3(2, 0, 0.5f));

    const auto ball = place<SphereCollider>("ball", {0, 0, 0});
    ball->center = {0, 1, 0};
    EXPECT_THAT(ball->closestPoint({3, 5, 0}), IsNear(Vec3(0.3f, 1.4f, 0)));
}

TEST_F(Physics, ARayHitsTheNearestColliderThatItEnters) {
    place<BoxCollider>("far", {0, 0, 1000}, 45);
    const auto ball = place<SphereCollider>("near", {0, 0.3f, 5});
    place<BoxCollider>("around the origin", {0, 0, 0});
    place<BoxCollider>("behind", {0, 0, -3});

    auto hit = castRay({{0, 0, 0}, axis::forward});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->collider == ball);
    EXPECT_NEAR(hit->distance, 4.6f, 1e-4f);
    EXPECT_THAT(hit->normal, IsNear(Vec3(0, -0.6f, -0.8f)));

    hit = castRay({{0.2f, -0.4f, 0}, axis::forward});
    ASSERT_TRUE(hit);
    EXPECT_THAT(hit->point, IsNear(Vec3(0.2f, -0.4f, 1000.2f - rootTwo / 2), 1e-3f));
    EXPECT_THAT(hit->normal, IsNear(Vec3(1, 0, -1) / rootTwo));

    EXPECT_FALSE(castRay({{0, 0, 0}, axis::forward}, 4.5f));
    EXPECT_FALSE(castRay({{0, 0.81f, 0}, axis::forward}));
    EXPECT_FALSE(castRay({{0, 0, 2}, Vec3()}));
}

TEST(PhysicsShapes, TravelEndsAtTheFirstContact) {
    const auto cube = [](Vec3 at, Vec3 euler = {}) { return Shape::box(at, fromEuler(euler), Vec3(1)); };
    const struct {
        Shape moving, resting;
        float travel;  ///< -1 for a miss.
    } cases[] = {
        {cube({}), cube({1.5f, 0, 10}), 8},
        {cube({}), cube({2.1f, 0, 10}), -1},
        {cube({}), cube({0, 0, -10}), -1},
        {cube({}), cube({0, 0, 1}), -1},
        {cube({}, {0, 45, 0}), cube({0, 0, 10}, {45, 0, 0}), 10 - 2 * rootTwo},  // Edge meets edge.
        {cube({}), Shape::sphere({1.6f, 0, 10}, 1), 8.2f},
        {Shape::sphere({}, 1), cube({0, 1.6f, 10}), 8.2f},
        {Shape::sphere({}, 2), Shape::sphere({3, 0, 10}, 3), 6},
    };
    for (const auto& each : cases)
        EXPECT_NEAR(each.moving.travelUntil(each.resting, axis::forward).value_or(-1), each.travel, 1e-4f)
            << "case " << &each - cases;
}

TEST_F(Physics, ABodySweepsWithAllItsCollidersAndPassesTriggers) {
    const auto body = place<BoxCollider>("body", {0, 0, 0})->sceneObject().addComponent<RigidBody>();
    place<SphereCollider>("nose", {0, 0, 2})->transform().setParent(&body->transform());
    place<BoxCollider>("mist", {0, 0, 4})->isTrigger = true;
    const auto wall = place<BoxCollider>("wall", {0, 0, 8});

    const auto hit = body->sweep({0, 0, 3}, 10);
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->collider == wall);
    EXPECT_NEAR(hit->distance, 5, 1e-4f);
    EXPECT_FALSE(body->sweep(axis::forward, 4.9f));
}

struct Listener final : Component, TriggerListener {
    Names heard;

    void onTriggerEnter(const Ref<Collider>& other) override { heard.push_back("enter " + other->name()); }
    void onTriggerStay(const Ref<Collider>& other) override { heard.push_back("stay " + other->name()); }
    void onTriggerExit(const Ref<Collider>& other) override {
        heard.push_back("exit " + (other ? other->name() : "?"));
    }
};

TEST_F(Physics, TriggersTellBothSidesOfEntryStayAndExit) {
    const auto probe = place<SphereCollider>("probe", {5, 0, 0});
    probe->isTrigger = true;
    const auto water = place<BoxCollider>("water", {0, 0, 0});
    place<BoxCollider>("solid on solid", {-0.9f, 0, 0});
    const auto atProbe = probe->sceneObject().addComponent<Listener>();
    const auto atWater = water->sceneObject().addComponent<Listener>();
    const auto stepAt = [&](float x) {
        probe->transform().setPosition({x, 0, 0});
        runFrames(1, 0.021);
    };

    for (const float x : {5.0f, 0.9f, 0.9f, 1.1f}) stepAt(x);
    EXPECT_THAT(atWater->heard, ElementsAre("enter probe", "stay probe", "exit probe"));

    water->isTrigger = true;
    stepAt(0.9f);
    destroyImmediately(&water->sceneObject());
    stepAt(0.9f);
    EXPECT_THAT(atProbe->heard, ElementsAre("enter water", "stay water", "exit water", "enter water", "exit ?"));
}

}  // namespace
}  // namespace host::physics

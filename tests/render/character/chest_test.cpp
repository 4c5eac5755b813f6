/*
 * Checks how a chest bone swings behind a moving character. The fixture puts one bone on an actor
 * and gives it two presets, an unnamed one that is used first and "soft". Tests typically run a
 * frame for set-up, shift the actor with moveBy and compare the bone's right axis with the
 * direction to an end point that rests 0.1 along that axis and lags behind.
 */
#include "render/character/actor_chest_behavior.h"
#include "support/host_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using host::Ref;
using host::Transform;
using host::Vec3;
using support::addNode;
using support::IsNear;
using Node = ActorChestBehavior::ChestNodeData;

class Chest : public support::HostTest {
protected:
    Chest() {
        motion->m_pDirection = actor;
        motion->m_ChestDataList = {{"left", {nodeOn(bone)}}};
    }

    static Node nodeOn(const Ref<Transform>& bone) {
        Node node{.m_pBoneNode = bone};
        node.m_ChestNodePhysicsValueList = {{}, {.m_strName = "soft"}};
        return node;
    }
    ActorChestBehavior::ChestData& chest() { return motion->m_ChestDataList[0]; }
    Node& node(int index = 0) { return chest().m_ChestNodeDataList[index]; }
    void setCatalogue(std::string_view xml) {
        const auto bytes = std::as_bytes(std::span(xml));
        motion->m_ChestRunBoneAnimXML = host::makeAsset<host::TextAsset>(base::Bytes(bytes.begin(), bytes.end()));
    }
    void moveBy(const Vec3& step) {
        actor->setPosition(actor->position() + step);
        runFrames();
    }

    Ref<Transform> actor = addNode("actor");
    Ref<Transform> bone = addNode("bone", actor);
    Ref<ActorChestBehavior> motion = actor->sceneObject().addComponent<ActorChestBehavior>();
};

TEST_F(Chest, AnEndPointThatIsLeftBehindIsPulledAfterInTwoHalfSteps) {
    runFrames();
    moveBy({0, 0.01f, 0});
    EXPECT_NEAR(node().m_vecVelocity.y, 5.95e-5f, 1e-7f);
    EXPECT_THAT(bone->right(), IsNear(host::normalized(Vec3(0.1f, -0.01f, 0))));
}

TEST_F(Chest, CarryFactorsGoByTheCharactersOwnAxes) {
    actor->setEulerAngles({0, 90, 0});
    chest().m_fCancellation_X = chest().m_fCancellation_Y = chest().m_fCancellation_Z = 1;
    runFrames();
    // At a yaw of 90 degrees forward is +x and right is -z. With factors of 1 the move towards +x
    // takes the end point along in full, whereas the later step of -0.02 leaves it at (0.02, 0,
    // -0.1) from the bone.
    moveBy({3, 2, 1});
    EXPECT_THAT(bone->right(), IsNear(actor->right(), 1e-3f)) << "forwards it is carried";
    moveBy({-0.02f, 0, 0});
    EXPECT_THAT(bone->right(), IsNear(host::normalized(Vec3(0.02f, 0, -0.1f)), 1e-3f)) << "backwards it lags";
}

TEST_F(Chest, ExtraForcesAddUpAndActOnce) {
    chest().m_fCancellation_Y = 0.5f;
    runFrames();
    // The two forces for "left" add up to 0.02, of which the factor 0.5 leaves 0.01. The one for
    // "right" has no chest here. The second frame would reveal a force that acted again.
    for (const char* name : {"left", "left", "right"}) motion->AddExtraForce(name, {0, 0.01f, 0});
    runFrames(2);
    EXPECT_NEAR(node().m_vecEndPoint.y, 0.01f, 1e-5f);
}

TEST_F(Chest, APresetWithoutMassRestsInsteadOfTurningToNaN) {
    runFrames();
    node().m_ChestNodePhysicsValueList[0].m_fMass = 0;
    moveBy({0, 0.01f, 0});
    moveBy({0, 0, 0});
    EXPECT_TRUE(std::isfinite(node().m_vecEndPoint.y));
    EXPECT_TRUE(std::isfinite(bone->rotation().w));
    EXPECT_THAT(bone->right(), IsNear(actor->right(), 1e-3f));
}

TEST_F(Chest, ALargeMoveLandsOnTheLimitCone) {
    runFrames();
    node().m_ChestNodePhysicsValueList[0].m_fValue_EC = 0;
    // The end point trails at about (0.1, 0, -5), so roughly 0.1 / 5 of its direction lies along
    // the bone's x. 30 times that is 0.6 degrees.
    moveBy({0, 0, 5});
    // The first half step allows next to nothing, since the swing is at right angles to both weighted axes.
    EXPECT_NEAR(host::angle(bone->right(), host::axis::right), 30 * 0.1f / 5, 0.05f);
    EXPECT_LT(bone->right().z, 0);
}

TEST_F(Chest, AChildRestsOnItsParentsProxyAndAPresetSwitchStopsAtTheFirstGap) {
    const auto tip = addNode("tip", bone, {0.1f, 0, 0});
    chest().m_ChestNodeDataList.push_back(nodeOn(tip));
    node(0).m_ChestNodePhysicsValueList.pop_back();
    motion->m_ChestDataList.push_back({"right", {nodeOn(addNode("other", actor))}});
    runFrames();
    EXPECT_TRUE(node(1).m_pRunTimeParentNode == actor->find("bone_Proxy"));

    // The switch ends at a chest's first node without the preset, so the child stays on 0 although
    // it has "soft" itself. The other chest is handled separately and moves to 1.
    motion->ChangePhysicsID("soft");
    EXPECT_EQ(node(1).m_pCurrentPhysics, 0u);
    EXPECT_EQ(motion->m_ChestDataList[1].m_ChestNodeDataList[0].m_pCurrentPhysics, 1u);
    moveBy({0, 0.01f, 0});
    EXPECT_EQ(bone->right(), host::axis::right) << "left to the animation";
    EXPECT_LT(tip->right().y, -0.05f);
}

TEST_F(Chest, ABadCatalogueOrARepeatedPresetKeepsItFromStarting) {
    const std::string entry = R"(<Chest Name="left" RunType="Other"/>)";
    const auto inRun = [](const std::string& chests) {
        return R"(<Root><RunBoneAnim Name="run">)" + chests + "</RunBoneAnim></Root>";
    };
    // In turn: a repeated chest, a missing RunType, a wrong root, a run without a name, text cut
    // short, a second root, the same after a NUL byte, and a reference to character 0.
    for (const std::string& xml : {inRun(entry + entry), inRun(R"(<Chest Name="left"/>)"), std::string("<Other/>"),
                                   std::string("<Root><RunBoneAnim/></Root>"), std::string("<Root"),
                                   inRun(entry) + inRun(R"(<Chest Name="right"/>)"),
                                   inRun(entry) + std::string(1, '\0') + inRun(R"(<Chest Name="right"/>)"),
                                   inRun(R"(<Chest Name="l&#0;eft" RunType="x"/>)")}) {
        setCatalogue(xml);
        EXPECT_THROW(motion->Init(), base::Error) << xml;
    }
    runFrames();
    moveBy({0, 0.01f, 0});
    EXPECT_EQ(bone->right(), host::axis::right);

    setCatalogue(inRun(entry));
    motion->Init();
    EXPECT_EQ(ActorChestBehavior::RunBoneAnimPrecent(&motion->m_RunBoneAnimDataMap.at("run_left"), 0), 1);

    // This second unnamed preset clashes with the first, so names must be unique even when they
    // are empty.
    node().m_ChestNodePhysicsValueList.emplace_back();
    EXPECT_THROW(motion->Init(), base::ArgumentError);
}

}  // namespace
}  // namespace ovix::render

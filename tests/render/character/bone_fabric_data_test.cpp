/*
 * Checks the data side of bone fabric: which element list a group uses, how an element's start
 * pose is held, how a group follows its bone, and what a material reset leaves alone. The
 * component tests share a fixture with a group on a skirt node at height 1, under which elements
 * are hung.
 */
#include "render/character/bone_fabric_data.h"
#include "support/host_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using namespace testing;
using host::Ref;
using host::Vec3;
using support::addNode;
using support::IsNear;

class FabricData : public support::HostTest {
protected:
    Ref<BoneFabricElement> element(const Vec3& at) {
        return addNode("element", skirt, at)->sceneObject().addComponent<BoneFabricElement>();
    }

    Ref<host::Transform> skirt = addNode("skirt", nullptr, {0, 1, 0});
    // Declared after skirt, since members are initialised in order and this one needs the node.
    Ref<BoneFabricGroup> group = skirt->sceneObject().addComponent<BoneFabricGroup>();
};

TEST_F(FabricData, AGroupKeepsTheElementListItChoseFirst) {
    const auto main = element({}), extra = element({});
    group->m_AllFabricElementList = {main};
    EXPECT_THAT(group->RuntimeFabricElementListRef(), ElementsAre(main));
    group->m_AllFabricElementList_Addition = {extra};
    EXPECT_THAT(group->RuntimeFabricElementListRef(), ElementsAre(main));

    const auto other = addNode("other")->sceneObject().addComponent<BoneFabricGroup>();
    other->m_AllFabricElementList = {main};
    other->m_AllFabricElementList_Addition = {extra};
    // The addition list wins when it is filled before the first read. Clearing it then gives an
    // empty result, not main, so the choice of list sticks while its contents stay live.
    EXPECT_THAT(other->RuntimeFabricElementListRef(), ElementsAre(extra));
    other->m_AllFabricElementList_Addition.clear();
    EXPECT_THAT(other->RuntimeFabricElementListRef(), IsEmpty());
}

TEST_F(FabricData, AnElementsStartPoseIsTakenWhenItStartsAndFollowsItsParent) {
    const auto hanging = element({0, -0.5f, 0});
    // No frame has run, so the start offset is still zero and the result is the parent's position.
    EXPECT_THAT(hanging->StartWorldPos(), IsNear(Vec3(0, 1, 0)));
    EXPECT_EQ(hanging->StartWorldRote(), host::Quat());
    runFrames(1);
    hanging->transform().setLocalPosition({3, 3, 3});
    skirt->setPosition({0, 2, 0});
    skirt->setEulerAngles({0, 0, 90});
    // The offset (0, -0.5, 0) taken at the start turns by 90 degrees about z into (0.5, 0, 0), and
    // the parent adds (0, 2, 0). The later local move to (3, 3, 3) plays no part.
    EXPECT_THAT(hanging->StartWorldPos(), IsNear(Vec3(0.5f, 2, 0)));
    EXPECT_THAT(host::Vec3(hanging->StartWorldRote() * host::axis::up), IsNear(Vec3(-1, 0, 0)));
}

TEST_F(FabricData, AGroupFollowsItsBoneAndComplainsWithoutOne) {
    group->DoUpdate();
    EXPECT_THAT(errors(), ElementsAre("没有对应的骨骼节点！！！"));
    clearLog();
    EXPECT_THAT(skirt->position(), IsNear(Vec3(0, 1, 0)));

    group->m_pBoneRef = addNode("hip", nullptr, {4, 5, 6});
    group->m_pBoneRef->setEulerAngles({0, 90, 0});
    group->DoUpdate();
    EXPECT_THAT(skirt->position(), IsNear(Vec3(4, 5, 6)));
    EXPECT_THAT(skirt->forward(), IsNear(Vec3(1, 0, 0)));
}

TEST(FabricMaterial, ResetKeepsFrictionAndTheRunTimeId) {
    // Distinct numbers show which fields survive Init: the friction 4 and the id 9.
    KVPFabric::FabricProperties silk{"Silk", 1, 2, 3, 4, 5, 6, 7, 8, 9};
    silk.Init();
    EXPECT_EQ(silk.m_strName, "New Soft Body Data");
    EXPECT_EQ(silk.m_fMass, 0.1f);
    EXPECT_EQ(silk.m_fDrag, 80);
    EXPECT_EQ(silk.m_fSticky, 0);
    EXPECT_EQ(silk.m_fCoefficientFriction, 4);
    EXPECT_EQ(silk.RunTimeID(), 9);
}

}  // namespace
}  // namespace ovix::render

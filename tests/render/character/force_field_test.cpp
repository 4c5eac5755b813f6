/*
 * Checks how a point is matched to a force field and how the default field reaches the shaders.
 * The fixture supplies one unlimited field and a manager, and each test fills the manager's
 * default and list by hand. Lookups go through static calls, so they depend on the manager that is
 * currently alive. The second test reads the published buffer back as raw floats and then destroys
 * the manager to see the buffer go with it.
 */
#include <cstring>

#include "host/gfx/shader_values.h"
#include "render/character/kvp_force_field_manager.h"
#include "support/gfx_test.h"
#include "support/rig.h"

namespace ovix::render {
namespace {

using namespace testing;
using host::Ref;
using host::Vec3;
using support::addNode;
using Shape = ForceField::FieldTypeEnum;

// The new field has only its shape set. A caller that needs a certain size sets the ranges on the
// returned field.
Ref<ForceField> addField(std::string name, Shape shape, const Vec3& at = {}) {
    const auto field = addNode(std::move(name), nullptr, at)->sceneObject().addComponent<ForceField>();
    field->m_nFieldType = shape;
    return field;
}

class ForceFields : public support::GfxTest {
protected:
    Ref<ForceField> calm = addField("calm", Shape::Unlimited);
    Ref<KVPForceFieldManager> manager = addNode("fields")->sceneObject().addComponent<KVPForceFieldManager>();
};

TEST_F(ForceFields, APointGetsTheFirstListedFieldThatHoldsItElseTheDefault) {
    EXPECT_FALSE(KVPForceFieldManager::GetForceFieldByPos({}));
    manager->m_pDefaultForceField = calm;
    EXPECT_EQ(KVPForceFieldManager::GetForceFieldByPos({}), calm);

    const auto ball = addField("ball", Shape::Sphere);
    ball->m_fSphereRange = 2;
    const auto box = addField("box", Shape::Box, {10, 0, 0});
    box->m_fBoxRangeX = 4;
    box->m_fBoxRangeY = 2;
    box->m_fBoxRangeZ = 2;
    // The quarter turn lays the local x range of 4 along world z. The box then reaches 2 from its
    // centre along z and 1 along x, so z = 1.9 is inside and x = 11.1 is outside.
    box->transform().setEulerAngles({0, 90, 0});
    const auto gone = addField("gone", Shape::Unlimited);
    manager->m_ForceFieldList = {gone, box, ball};
    // The destroyed field stays first in the list. It was unlimited, so it would win each of the
    // cases below if the lookup did not pass over dead entries.
    host::destroyImmediately(&gone->sceneObject());

    const std::pair<Vec3, Ref<ForceField>> cases[] = {
        {{0, 2, 0}, ball},      // the sphere's surface counts
        {{10, 0, 1.9f}, box},   // the box's long side runs along world z
        {{11.1f, 0, 0}, calm},  // and its short one along x
        {{1, 1, 1}, ball},      // outside the box, inside the sphere
        {{0, 2.01f, 0}, calm},
    };
    for (const auto& [point, field] : cases)
        EXPECT_EQ(KVPForceFieldManager::GetForceFieldByPos(point), field) << host::toText(point, 2);

    // Doubling the scale doubles the reach along z from 2 to 4, so 3.9 is now inside.
    box->transform().setLocalScale({2, 2, 2});
    EXPECT_EQ(KVPForceFieldManager::GetForceFieldByPos({10, 0, 3.9f}), box);
}

TEST_F(ForceFields, TheDefaultFieldIsPublishedToEveryShader) {
    calm->m_vecForceDir = {1, 2, 3};
    calm->m_fCycleTime = 4;
    calm->m_bOnLattice = true;
    calm->m_LatticeRangeY = 5;
    runFrames(1);
    EXPECT_THAT(errors(), ElementsAre("不存在默认力场！！！"));
    clearLog();

    manager->m_pDefaultForceField = calm;
    runFrames(1);
    const Ref<host::gfx::ComputeBuffer> buffer = host::gfx::globals().getBuffer("m_ForceFieldData");
    ASSERT_TRUE(buffer);
    // Eight floats of 4 bytes each.
    EXPECT_EQ(buffer->byteSize(), 32u);
    std::array<float, 8> published;
    ASSERT_EQ(gpu.contents(*buffer).size(), sizeof published);
    std::memcpy(published.data(), gpu.contents(*buffer).data(), sizeof published);
    // The direction and the cycle time fill the first four floats, and m_LatticeRangeY is the
    // sixth.
    EXPECT_THAT(published, ElementsAre(1, 2, 3, 4, 1, 5, 1, 1));

    host::destroyImmediately(&manager->sceneObject());
    // The reference turns false because the manager takes its buffer down with it, though the test
    // still holds the reference.
    EXPECT_FALSE(buffer);
    EXPECT_FALSE(KVPForceFieldManager::Instance());
}

}  // namespace
}  // namespace ovix::render

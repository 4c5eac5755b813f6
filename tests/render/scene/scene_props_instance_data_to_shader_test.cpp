/*
 * Checks two components that copy their settings into the property blocks of the renderers in a
 * list. The values are set in the callback given to addComponent, and the blocks are read with no
 * frame run in between, so enabling alone must write them. ClearData empties the blocks again.
 */
#include "render/scene/scene_props_instance_data_to_shader.h"

#include "render/scene/simple_object_data_to_shader.h"
#include "support/host_test.h"

namespace ovix::render {
namespace {

using host::Ref;
namespace gfx = host::gfx;

class PropValues : public support::HostTest {
protected:
    Ref<gfx::MeshRenderer> prop(const char* name) {
        const auto made = gfx::createPrimitive(gfx::Primitive::Cube);
        made->sceneObject().setName(name);
        return made;
    }

    Ref<gfx::MeshRenderer> first = prop("first");
    Ref<gfx::MeshRenderer> second = prop("second");
    Ref<gfx::MeshRenderer> gone = prop("gone");
};

TEST_F(PropValues, EnablingReplacesTheBlockOfEachLiveRendererOfTheList) {
    gfx::PropertyBlock other;
    other.setFloat("someoneElse", 1);
    // A value set beforehand must vanish, since the component puts a whole new block in place
    // rather than adding to the old one.
    first->setBlock(other);
    // The destroyed renderer stays in the middle of the list, so the component has to step over it
    // and still reach the one after.
    host::destroyImmediately(&gone->sceneObject());
    const auto values = host::SceneObject::create("props")->addComponent<ScenePropsInstanceDataToShader>(
        [&](ScenePropsInstanceDataToShader& made) {
            made.m_AllRendererList = {first, gone, second};
            made.m_fGradientValue = 0.25f;
        });
    for (const auto& renderer : {first, second}) {
        const gfx::PropertyBlock& block = renderer->block();
        EXPECT_FALSE(block.has("someoneElse"));
        EXPECT_EQ(block.getFloat("m_DataFromScript_GPUIns"), 1);
        EXPECT_EQ(block.getFloat("m_fGradientValue_GPUIns"), 0.25f);
        // The test doesn't set this colour or the range below; both are the component's defaults.
        EXPECT_EQ(block.getColor("m_GradientColor_2_GPUIns"), host::Color(0, 1, 0, 1));
        EXPECT_EQ(block.getFloat("m_fDarkAreaReduce_Range_GPUIns"), 2);
    }
    values->ClearData();
    EXPECT_TRUE(first->block().empty());
    EXPECT_TRUE(second->block().empty());
}

TEST_F(PropValues, SimpleObjectsGetTheirColourAndAngle) {
    const auto values = host::SceneObject::create("simple")->addComponent<SimpleObjectDataToShader>(
        [&](SimpleObjectDataToShader& made) {
            made.m_AllRendererList = {first};
            made.m_fAngle = 30;
            made.m_MaterialColor = host::colors::red;
        });
    EXPECT_EQ(first->block().getFloat("m_fAngle_KVPSimpleObject"), 30);
    EXPECT_EQ(first->block().getColor("m_MaterialColor_KVPSimpleObject"), host::colors::red);
    values->ClearData();
    EXPECT_TRUE(first->block().empty());
}

TEST_F(PropValues, AnEmptyListDoesNothing) {
    host::SceneObject::create("none")->addComponent<ScenePropsInstanceDataToShader>();
    EXPECT_TRUE(first->block().empty());
}

}  // namespace
}  // namespace ovix::render

/*
 * Bakes a material into render targets through a helper that keeps one camera and one quad between
 * calls, and checks the recorded draws. The helper's state is static and carries over from call to
 * call, so the order of the cases matters.
 */
#include "render/scene/texture_handle_helper.h"

#include "host/scene/layers.h"
#include "render/pipeline/pipeline_fixture.h"

namespace ovix::render {
namespace {

using host::Ref;
namespace gfx = host::gfx;

class TextureBake : public PipelineTest {
protected:
    Ref<gfx::RenderTarget> target(int width, int height) {
        return host::makeAsset<gfx::RenderTarget>(width, height, 0, gfx::TargetFormat::Default);
    }

    Ref<gfx::Material> paint = support::makeMaterial();
};

TEST_F(TextureBake, TheFirstBakeAndEachNewSizeDrawTheMaterialOverTheQuad) {
    // The layer is named before the first bake, since the helper's camera and quad are expected on
    // it.
    host::setLayerName(9, "ForDecal");
    const auto decal = target(64, 32);
    struct Case {
        Ref<gfx::RenderTarget> into;
        const char* why;
    } cases[] = {
        {decal, "first bake"}, {decal, "same size"}, {target(16, 16), "a new size"}, {nullptr, "the last one"}};
    for (const Case& c : cases) {
        // Clearing first makes the count of one draw belong to this bake alone.
        gpu.calls.clear();
        TextureHandleHelper::OnRenderByMaterial(paint, c.into);
        const auto drawn = draws().withShader("Test");
        ASSERT_EQ(drawn.size(), 1u) << c.why;
        EXPECT_EQ(drawn.front().material, paint) << c.why;
        // With a null target there is only the draw itself to check.
        if (c.into) {
            EXPECT_EQ(drawn.front().target, c.into) << c.why;
        }
    }
    const auto object = host::SceneObject::find("TextureHandleRenderer");
    ASSERT_TRUE(object);
    EXPECT_EQ(object->getComponents<gfx::Camera>().size(), 1u);
    EXPECT_EQ(object->transform().childCount(), 1) << "one quad";
    const auto quad = object->transform().child(0);
    EXPECT_FALSE(quad->sceneObject().activeSelf()) << "it shows only while baking";
    EXPECT_EQ(quad->sceneObject().layer(), 9);
    EXPECT_EQ(object->getComponent<gfx::Camera>()->cullingMask, 1u << 9);
}

TEST_F(TextureBake, WithoutADecalLayerTheQuadLiesOnTheLayerTheCameraSees) {
    TextureHandleHelper::OnRenderByMaterial(paint, target(8, 8));
    EXPECT_EQ(TextureHandleHelper::m_nLayerMask(), -1);
    const auto camera = TextureHandleHelper::m_pTextureHandleRenderer()->GetCamera();
    // With no such layer the stored number is -1. The mask then has bit 31 alone, and the quad
    // must be on layer 31 too or the camera would not draw it.
    EXPECT_EQ(camera->cullingMask, 1u << 31);
    EXPECT_EQ(TextureHandleHelper::m_pTextureHandleRenderer()->m_pQuadRenderer->sceneObject().layer(), 31);
    EXPECT_FALSE(draws().withShader("Test").empty());
}

}  // namespace
}  // namespace ovix::render

/*
 * Checks components that feed values into materials and line renderers: a blur for raw images, a
 * line that follows transforms, an outline, a noise effect and a vector property changer. Each
 * test builds an object, sets the component up through its creation callback or setters, and then
 * reads the material, line or recorded blits. Some changes act at once, while others need a frame
 * to pass, and the tests fix which is which.
 */
#include "extras/ui/conversation_animator_noise_shader_helper.h"
#include "extras/ui/line.h"
#include "extras/ui/line_render_helper.h"
#include "extras/ui/raw_image_blur_effect.h"
#include "extras/ui/shader_property_changer_vector.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "host/scene/transform.h"
#include "support/gfx_test.h"

namespace ovix::extras {
namespace {

namespace gfx = host::gfx;
using testing::ElementsAre;

class Materials : public support::GfxTest {
protected:
    // Counts living objects by name, which shows whether a replaced render target was let go.
    static int alive(std::string_view name) {
        int count = 0;
        for (const auto& object : host::allObjects()) count += object->name() == name;
        return count;
    }
};

TEST_F(Materials, BlurDrawsAtTheDownSampledSizeAndKeepsOneResult) {
    const auto object = host::SceneObject::create("backdrop");
    const auto image = object->addComponent<host::ui::RawImage>();
    const auto blur = object->addComponent<RawImageBlurEffect>();
    blur->setMainTexture(host::makeAsset<gfx::RenderTarget>(512, 256));
    // Drops earlier calls so that the blits counted below come from setting the material alone.
    gpu.calls.clear();
    blur->setMainMaterial(support::makeMaterial());
    const auto sizes = blits().each(&gfx::RecordedCall::viewport);
    ASSERT_EQ(sizes.size(), 1u + 1 + 6 + 1);  // the copy, into the first, three times there and back, the result
    // The passes work at a quarter of the source in each direction, 512 by 256 down to 128 by 64,
    // and the last blit returns to full size.
    EXPECT_EQ(sizes[2], (host::RectInt{0, 0, 128, 64}));
    EXPECT_EQ(sizes.back(), (host::RectInt{0, 0, 512, 256}));
    EXPECT_EQ(image->texture(), blur->result());
    EXPECT_FLOAT_EQ(image->material()->getFloat("_Distance"), 0.01f);

    // Each change asks for a new result, so the one before must be released or reused for the
    // count to stay at 1.
    for (const float radius : {0.02f, 0.03f, 0.04f}) blur->setBlurRadius(radius);
    EXPECT_EQ(alive("raw image blur result"), 1);
    gpu.calls.clear();
    blur->setDownSample(40);
    // However strong the down-sampling, a side stops at one pixel rather than zero.
    EXPECT_EQ(blits().each(&gfx::RecordedCall::viewport)[1], (host::RectInt{0, 0, 1, 1}));

    // Without a material the copy itself is shown, and it outlives the next change.
    image->setMaterial(nullptr);
    blur->setIteration(1);
    EXPECT_EQ(blur->result(), host::Ref<gfx::Texture>(blur->source()));
    // Here result and source are the same texture, so replacing the result must not destroy the
    // source.
    blur->setBlurRadius(0.5f);
    EXPECT_TRUE(blur->source());
    host::destroyImmediately(object);
    EXPECT_EQ(alive("raw image blur result"), 0);
}

TEST_F(Materials, LinesFollowTheirTargetsAndAnEmptyListSwitchesOff) {
    const auto object = host::SceneObject::create("rope");
    // Set before the helper is added, because the width is checked without a frame in between; a
    // scale of 3 gives 6.
    object->transform().setLocalScale(host::Vec3(3));
    const auto line = object->addComponent<gfx::LineRenderer>();
    const auto helper = object->addComponent<LineRenderHelper>();
    EXPECT_EQ(line->widthScale, 6);
    EXPECT_TRUE(line->tilesTexture);
    const auto a = host::SceneObject::create("a"), b = host::SceneObject::create("b");
    b->transform().setPosition({0, 5, 0});
    helper->setTargets({&a->transform(), &b->transform()});
    runFrames();
    EXPECT_THAT(line->points, ElementsAre(host::Vec3(0), host::Vec3(0, 5, 0)));
    helper->setTargets({});
    // An empty list disables the helper but leaves the last two points on the line.
    EXPECT_FALSE(helper->enabled());
    EXPECT_EQ(line->points.size(), 2u);

    // Without a line renderer or targets, the helper is disabled as soon as it is created.
    const auto bare = host::SceneObject::create("bare")->addComponent<LineRenderHelper>();
    EXPECT_FALSE(bare->enabled());
}

TEST_F(Materials, TheSobelLinePushesItsValuesAndHasNoInstanceAtRunTime) {
    const auto object = host::SceneObject::create("outline");
    const auto image = object->addComponent<host::ui::RawImage>();
    const auto material = support::makeMaterial();
    const auto line = object->addComponent<Line>([&](Line& l) {
        l.SobelOutlineMaterial = material;
        l.Strength = 0.5f;
    });
    runFrames();
    EXPECT_EQ(material->getFloat("_Strength"), 0.5f);
    // The test sets no divisor, so 2 is the component's own default.
    EXPECT_EQ(material->getFloat("_Divide"), 2);
    // The image receives the given material itself, not a copy.
    EXPECT_EQ(image->material(), material);
    EXPECT_FALSE(line->GetCurrentMaterial());
}

TEST_F(Materials, NoiseValuesReachTheImageMaterialsFromTheFrameAfter) {
    const auto object = host::SceneObject::create("dialogue");
    const auto noise = object->addComponent<host::ui::Image>();
    noise->setMaterial(support::makeMaterial());
    const auto helper = object->addComponent<ConversationAnimatorNoiseShaderHelper>(
        [&](ConversationAnimatorNoiseShaderHelper& h) { h.nosieImage = noise; });
    runFrames();
    // After one frame the value is still absent; it arrives with the second. The expected 0.08 and
    // white are defaults, as the test sets nothing but the image.
    EXPECT_FALSE(noise->material()->has("_ScanLineJitter"));
    runFrames();
    EXPECT_FLOAT_EQ(noise->material()->getFloat("_ScanLineJitter"), 0.08f);
    EXPECT_EQ(noise->material()->getColor("_Color"), host::colors::white);
    (void)helper;
}

TEST_F(Materials, TheVectorChangerKeepsItsImageMaterialAtTheCurrentValue) {
    const auto object = host::SceneObject::create("image");
    const auto image = object->addComponent<host::ui::Image>();
    image->setMaterial(support::makeMaterial());
    const auto changer = object->addComponent<ShaderPropertyChanger_Vector>([](ShaderPropertyChanger_Vector& c) {
        c.PropertyName = "_Tint";
        c.Value = {1, 2, 3, 4};
    });
    runFrames();
    // Reads the material used for rendering, which can differ from the one assigned to the image.
    EXPECT_EQ(image->materialForRendering()->getVector("_Tint"), host::Vec4(1, 2, 3, 4));
    // A plain field write with no notification: the component has to pick it up in the next frame.
    changer->Value = {5, 6, 7, 8};
    runFrames();
    EXPECT_EQ(image->materialForRendering()->getVector("_Tint"), host::Vec4(5, 6, 7, 8));
}

}  // namespace
}  // namespace ovix::extras

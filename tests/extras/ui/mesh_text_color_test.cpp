/*
 * Checks that a component applies one of its colour sets to a text and its outline. Creation
 * applies the first set; after that, a caller chooses an index and asks for it to be applied. The
 * base colour and gradient go to the text and the outline width to the renderer's property block.
 */
#include "extras/ui/mesh_text_color.h"

#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using TextColours = support::HostTest;

TEST_F(TextColours, AppliesTheChosenSetToTheTextAndTheOutlineBlock) {
    const auto object = host::SceneObject::create("title");
    const auto text = object->addComponent<host::ui::DistanceFieldText>();
    const auto renderer = object->addComponent<host::gfx::MeshRenderer>();
    MeshTextColor::TextColorArgs gold;
    gold.color = {1, 0.8f, 0, 1};
    gold.bottomRight = host::colors::black;
    gold.outlineWidth = 0.3f;
    const auto colours = object->addComponent<MeshTextColor>([&](MeshTextColor& c) {
        c.Colors = {MeshTextColor::TextColorArgs{}, gold};
        c.curColorIndex = 1;  // creation starts from the first set
    });
    EXPECT_EQ(text->baseColor, host::colors::white);
    colours->curColorIndex = 1;
    colours->SetColor();
    EXPECT_EQ(text->baseColor, gold.color);
    ASSERT_TRUE(text->colorGradientPreset);
    EXPECT_EQ(text->colorGradientPreset->bottomRight, host::colors::black);
    EXPECT_FLOAT_EQ(renderer->block().getFloat("_OutlineWidth"), 0.3f);

    // Two sets have indexes 0 and 1, so 2 is out of range and the colours stay as they were.
    colours->curColorIndex = 2;
    colours->SetColor();
    EXPECT_EQ(text->baseColor, gold.color);

    // The UI kind serves when there is no 3D text.
    const auto panel = host::SceneObject::create("panel");
    const auto uiText = panel->addComponent<host::ui::DistanceFieldTextUI>();
    panel->addComponent<MeshTextColor>([&](MeshTextColor& c) { c.Colors = {gold}; });
    // Applied on creation, without a call to SetColor.
    EXPECT_EQ(uiText->baseColor, gold.color);
}

}  // namespace
}  // namespace ovix::extras

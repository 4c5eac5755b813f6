/*
 * Drives a highlighting component frame by frame and reads back the vectors it writes into the
 * property blocks of a three-slot renderer. The fixture registers the renderer first, because
 * flashes and lasting highlights act on that list. The second argument of runFrames is the frame's
 * length in seconds, so the expected colours follow from the elapsed time, the fade weight and the
 * curve. The last test does the same for a colour gradient, read from the renderer's own block.
 */
#include "render/scene/model_highlighting.h"

#include "host/app/clock.h"
#include "render/scene/gradient_color.h"
#include "render/scene/material_anims.h"

namespace ovix::render {
namespace {

using host::Color;
using host::Ref;
using Manager = MaterialPropertyBlockManager;

class Highlighting : public support::GfxTest {
protected:
    Highlighting() {
        // The raised cap lets the long steps used here, up to a whole second, count in full
        // instead of being cut short.
        host::clock().maximumDeltaTime = 10;
        const std::vector<Ref<host::gfx::Renderer>> renderers{renderer};
        highlight->UpateRendererInList(renderers, false);
    }

    // Slot 0 holds the character material, while main() reads the prop material in slot 2, so the
    // two helpers cover both kinds of slot.
    host::Vec4 fresnel() const {
        return Manager::GetBlockData(renderer, 0)->m_pBlock.getVector("m_ModelFlashing_Fresnel");
    }
    host::Vec4 main() const { return Manager::GetBlockData(renderer, 2)->m_pBlock.getVector("m_ModelFlashing_Main"); }

    Ref<host::gfx::MeshRenderer> renderer =
        rendererWith({{"Korvane/CartoonActor", ""}, {"Korvane/CartoonActorPupil", ""}, {"Korvane/SceneProps", ""}});
    Ref<ModelHighlighting> highlight = host::SceneObject::create("hero")->addComponent<ModelHighlighting>();
};

TEST_F(Highlighting, PicksCharacterAndPropSlotsWithoutAKeyword) {
    ASSERT_EQ(highlight->m_NeedFlashingModelList.size(), 1u);
    EXPECT_THAT(highlight->m_NeedFlashingModelList[0].m_MaterialList, testing::ElementsAre(0, 2));
}

TEST_F(Highlighting, AFlashFollowsItsCurveAndTheComponentRestsAfterIt) {
    ModelHighlighting::FlashingData flash;
    flash.m_fFlashingSpeed = 2;
    flash.m_FresnelColor = Color(1, 0, 0, 1);
    highlight->Begin_Flashing(&flash);
    runFrames(1, 0.25);
    // At speed 2 a frame of 0.25 s brings the flash to 0.5 of its course, where the default curve
    // gives 0.4023. Red and alpha are both 1 in the colour, so both show the bare curve value.
    EXPECT_NEAR(fresnel().x, 0.4023f, 1e-4);
    EXPECT_NEAR(fresnel().w, 0.4023f, 1e-4);
    EXPECT_TRUE(highlight->enabled());
    runFrames(1, 0.25);
    EXPECT_THAT(fresnel(), support::IsNear(host::Vec4(0)));
    EXPECT_FALSE(highlight->enabled());
}

TEST_F(Highlighting, ALastingHighlightFadesInPulsesAndFadesOut) {
    ModelHighlighting::AlwaysData always;
    always.m_MainColor = Color(0, 1, 0, 1);
    always.m_bCurveEffectMainColor = true;
    always.m_Curve = std::make_shared<host::Curve>(host::Curve::linear(0, 1, 1, 0.5f));
    always.m_Curve->postWrap = host::WrapMode::Loop;
    highlight->Begin_Always(&always);
    runFrames(1, 0.25);
    EXPECT_THAT(main(), support::IsNear(host::Vec4(0, 0.5f, 0, 0.5f)));  // Halfway in; the curve stands at 1.
    runFrames(1, 0.25);
    runFrames(1, 0.5);
    EXPECT_THAT(main(), support::IsNear(host::Vec4(0, 0.75f, 0, 0.75f)));  // Running, half a period in.

    highlight->Stop_Always();
    // Half of the fade-out. The start is the shown 0.75 times the curve's 0.75, which is 0.5625;
    // the target is green 1 with alpha 0. Halfway, green is (0.5625 + 1) / 2 = 0.78125 and alpha
    // is 0.5625 / 2 = 0.28125.
    runFrames(1, 0.25);
    // Towards the colour without alpha, from what was shown, which the curve's last value scales again.
    EXPECT_THAT(main(), support::IsNear(host::Vec4(0, 0.78125f, 0, 0.28125f)));

    // A restart blends from what is shown.
    highlight->Begin_Always(&always);
    runFrames(1, 0);
    EXPECT_THAT(main(), support::IsNear(host::Vec4(0, 0.78125f, 0, 0.28125f)));
    highlight->ForceStop_Always();
    runFrames();
    EXPECT_THAT(main(), support::IsNear(host::Vec4(0)));
    EXPECT_FALSE(highlight->enabled());
}

TEST_F(Highlighting, FlashAndHighlightAddUpWithAlphaLimitedToOne) {
    ModelHighlighting::AlwaysData always;
    always.m_FresnelColor = Color(0.5f, 0, 0, 1);
    always.m_fFadeInTime = 0;
    ModelHighlighting::FlashingData flash;
    flash.m_FresnelColor = Color(1, 1, 0, 1);
    flash.m_fFlashingSpeed = 0.5f;
    highlight->Begin_Always(&always);
    highlight->Begin_Flashing(&flash);
    runFrames(1, 0);  // A paused frame with a fade-in of 0 is at full weight, not 0 / 0.
    // Red adds up to 0.5 + 1 and stays above 1; only alpha, 1 + 1, is cut to 1.
    EXPECT_THAT(fresnel(), support::IsNear(host::Vec4(1.5f, 1, 0, 1)));
}

TEST_F(Highlighting, ZeroFadeTimesInAPausedGameWriteNoNaN) {
    ModelHighlighting::AlwaysData always;
    always.m_MainColor = Color(1, 1, 1, 1);
    always.m_fFadeInTime = always.m_fFadeOutTime = 0;
    highlight->Begin_Always(&always);
    runFrames(1, 0);
    highlight->Stop_Always();
    runFrames(1, 0);
    EXPECT_FALSE(glm::any(glm::isnan(main())));
    EXPECT_EQ(highlight->AlwaysState(), ModelHighlighting::StateEnum::Stop);
}

TEST_F(Highlighting, GradientColourLoopsAndTurnsWhiteWhenDisabled) {
    auto cycle = renderer->sceneObject().addComponent<GradientColor>([](GradientColor& self) {
        self.m_fSpeed = 0.5f;
        self.m_Gradient.colorKeys = {{Color(0, 0, 0, 1), 0}, {Color(1, 1, 1, 1), 1}};
    });
    const auto gradient = [&] { return renderer->block().getVector("m_fGradientColor"); };
    runFrames(1, 1.0);
    EXPECT_THAT(gradient(), support::IsNear(host::Vec4(0.5f, 0.5f, 0.5f, 1)));
    runFrames(1, 1.0);
    EXPECT_THAT(gradient(), support::IsNear(host::Vec4(1, 1, 1, 1)));
    // The position goes from 1 to 1.25, yet the result is the colour at 0, not at 0.25: the
    // overshoot is dropped.
    runFrames(1, 0.5);
    EXPECT_THAT(gradient(), support::IsNear(host::Vec4(0, 0, 0, 1)));  // Past 1 starts again at 0.
    cycle->setEnabled(false);
    // No frame runs in between, so disabling itself must write the white.
    EXPECT_THAT(gradient(), support::IsNear(host::Vec4(1, 1, 1, 1)));

    auto lonely = host::SceneObject::create("lonely")->addComponent<VelmirEffect>();
    runFrames();
    EXPECT_THAT(errors(), testing::Contains(testing::HasSubstr("lonely不存在Renderer！！！")));
}

}  // namespace
}  // namespace ovix::render

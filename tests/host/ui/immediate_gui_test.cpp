#include "host/ui/immediate_gui.h"

#include <glm/gtc/matrix_transform.hpp>

#include "host/gui/leaf_widgets.h"
#include "host/gui/root.h"
#include "host/gui/stage.h"
#include "host/scene/behaviour.h"
#include "support/gfx_test.h"

namespace {

using namespace host;
using support::IsColor;

/// Draws what the test gives it in every immediate GUI pass.
struct Overlay : Behaviour {
    std::function<void()> draw;
    void onImmediateGui() override { draw(); }
};

/// A screen of 128 x 72 under a retained GUI of one blue rectangle.
struct ImmediateGuiGles : support::GlesTest {
    ImmediateGuiGles() {
        gui::Root::inst().setContentScaleFactor(128, 72);
        gui::StageCamera::checkMainCamera();
        auto backdrop = std::make_shared<gui::Shape>();
        backdrop->setSize(128, 72);
        backdrop->color = colors::blue;
        gui::Root::inst().addChild(backdrop);
    }

    support::Picture show(std::function<void()> draw) {
        SceneObject::create("overlay")->addComponent<Overlay>(
            [&](Overlay& overlay) { overlay.draw = std::move(draw); });
        runFrames();
        return support::Picture();
    }

    /// How many pixels of the rows and columns, in GUI units from the top left, have more red than blue.
    static int reddish(const support::Picture& picture, int x0, int y0, int x1, int y1) {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Color pixel = picture.at(x, 71 - y);
                count += pixel.r > 0.5f && pixel.b < 0.5f;
            }
        return count;
    }
};

TEST_F(ImmediateGuiGles, TexturesGoOverTheRetainedGuiInTheirColourAndMatrixInTheOrderDrawn) {
    // Two texels wide: green on the left, white on the right, so that its way round shows.
    const auto texture = makeAsset<gfx::PixelTexture>(2, 1);
    texture->filter = gfx::Filter::Point;
    texture->setTexel(0, 0, colors::green);
    texture->setTexel(1, 0, colors::white);
    texture->apply();
    const support::Picture picture = show([&] {
        gui::drawTexture({0, 0, 32, 36}, texture);
        gui::setColor(colors::red);
        gui::drawTexture({16, 0, 16, 36}, gfx::PixelTexture::white());  // Over the right half of the first.
        gui::setMatrix(glm::translate(Mat4(1), Vec3(64, 36, 0)) * glm::scale(Mat4(1), Vec3(2, 2, 1)));
        gui::setColor({1, 1, 1, 0.5f});
        gui::drawTexture({0, 0, 16, 18}, gfx::PixelTexture::white());
    });

    EXPECT_THAT(picture.at(8, 60), IsColor(colors::green)) << "the texture's left texel at the left";
    EXPECT_THAT(picture.at(24, 60), IsColor(colors::red)) << "tinted red, drawn later, on top";
    EXPECT_THAT(picture.at(80, 18), IsColor(Color{0.5f, 0.5f, 1}, 0.03f)) << "moved and doubled, blended at half";
    EXPECT_THAT(picture.at(80, 54), IsColor(colors::blue)) << "the retained GUI where nothing covers it";
    EXPECT_THAT(picture.at(120, 18), IsColor(colors::blue)) << "beyond the doubled square";
}

TEST_F(ImmediateGuiGles, LabelsAndButtonsShowTheirTextOverTheFrame) {
    const support::Picture picture = show([] {
        gui::setColor(colors::yellow);
        gui::label({0, 0, 128, 20}, "FPS 60");
        gui::setMatrix(glm::scale(Mat4(1), Vec3(2, 2, 1)));
        gui::setColor(colors::white);
        gui::button({0, 12, 64, 24}, "Reporter");
    });

    EXPECT_GT(reddish(picture, 0, 0, 60, 20), 20) << "the yellow label's glyphs";
    EXPECT_EQ(reddish(picture, 70, 0, 128, 20), 0) << "beside them the backdrop";
    const Color face = picture.at(2, 71 - 70);  // Near the doubled button's lower left corner.
    EXPECT_THAT(face, IsColor(Color{0.225f, 0.225f, 0.325f}, 0.03f)) << "a grey face, nearly opaque, over the blue";
    int lit = 0;
    for (int y = 30; y < 70; ++y)
        for (int x = 0; x < 128; ++x) lit += picture.at(x, 71 - y).r > 0.6f;
    EXPECT_GT(lit, 20) << "its white title";
}

}  // namespace

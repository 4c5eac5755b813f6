#include "host/gui/component.h"
#include "host/gui/leaf_widgets.h"
#include "host/gui/root.h"
#include "host/gui/stage.h"
#include "support/gfx_test.h"

namespace {

using namespace host::gui;
using support::IsColor;

struct GuiStageGles : support::GlesTest {
    GuiStageGles() {
        Root::inst().setContentScaleFactor(128, 72);
        StageCamera::checkMainCamera();
    }

    template <class T>
    T& add(float x, float y, float width, float height, host::Color color) {
        auto widget = std::make_shared<T>();
        widget->x = x;
        widget->y = y;
        widget->setSize(width, height);
        widget->color = color;
        Root::inst().addChild(widget);
        return *widget;
    }
};

TEST_F(GuiStageGles, TheRootIsDrawnOverTheScreenWithShapesBarsAndText) {
    add<Shape>(0, 0, 128, 36, host::colors::red);
    auto& bar = add<ProgressBar>(0, 40, 128, 8, host::colors::green);
    bar.background = host::colors::blue;
    bar.setValue(50);
    auto& text = add<TextField>(0, 50, 128, 22, host::colors::white);
    text.fontSize = 20;
    text.setText("中文");
    add<Shape>(100, 0, 28, 10, host::colors::white).setVisible(false);

    host::gfx::immediate::clear(host::gfx::screenTarget(), host::colors::black);
    runFrames();
    const support::Picture picture;
    EXPECT_THAT(picture.at(110, 66), IsColor(host::colors::red)) << "top, and the hidden shape is not drawn";
    EXPECT_THAT(picture.at(30, 27), IsColor(host::colors::green));
    EXPECT_THAT(picture.at(100, 27), IsColor(host::colors::blue));

    int lit = 0;
    for (int y = 0; y < 22; ++y)
        for (int x = 0; x < 50; ++x) lit += picture.at(x, y).r > 0.5f;
    EXPECT_GT(lit, 20) << "the glyphs left their marks";
    EXPECT_THAT(picture.at(120, 10), IsColor(host::colors::black)) << "beside the text";
}

}  // namespace

/*
 * Puts widgets on the root and reads the screen to see where shapes, bars and text really land.
 * The fixture sets up a 128 by 72 stage on which one unit is one pixel. Widget y runs down from
 * the top and picture y up from the bottom, so the checks turn one into the other as 72 - y.
 */
#include "host/gui/component.h"
#include "host/gui/glyph_atlas.h"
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

    // The root keeps the widget alive, so the returned reference is good only until the widget is
    // removed.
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
    // Half of 128 is 64, so x 30 is on the filled side and x 100 on the background. The bar's y of
    // 40 to 48 becomes picture rows 24 to 32.
    bar.setValue(50);
    auto& text = add<TextField>(0, 50, 128, 22, host::colors::white);
    text.fontSize = 20;
    text.setText("中文");
    // Lies over the point (110, 66) checked below, which would be white if this were drawn.
    add<Shape>(100, 0, 28, 10, host::colors::white).setVisible(false);
    Root::inst().defaultFont = "A Font The Device Lacks";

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

TEST_F(GuiStageGles, ALabelWrapsAtBlanksAndBreaksOnlyAWordWiderThanItsLine) {
    constexpr int size = 16, lineHeight = 20;  // Pixels, at this stage's scale of 1.
    GlyphAtlas font(Root::builtinFont);
    const auto widthOf = [&](std::u32string_view text) {
        int width = 0;
        for (const char32_t c : text) width += font.glyph(c, size).advance;
        return width;
    };
    // Is anything drawn on this line of text, between these columns?
    const auto inked = [](const support::Picture& picture, int line, int from, int to) {
        for (int y = 72 - (line + 1) * lineHeight; y < 72 - line * lineHeight; ++y)
            for (int x = from; x < to; ++x)
                if (picture.at(x, y).r > 0.25f) return true;
        return false;
    };
    const auto show = [&](const std::string& text, int width) {
        auto& label = add<TextField>(0, 0, static_cast<float>(width), 72, host::colors::white);
        label.fontSize = size;
        label.setText(text);
        host::gfx::immediate::clear(host::gfx::screenTarget(), host::colors::black);
        runFrames();
        const support::Picture picture;
        // The picture is already taken. The label has to go before the next call, or both texts
        // would be drawn on top of each other.
        Root::inst().removeChild(label);
        return picture;
    };

    // The line holds "ping from" and the "m" of "mygame", not the whole of it.
    const support::Picture words = show("ping from mygame", widthOf(U"ping from m") + 1);
    EXPECT_FALSE(inked(words, 0, widthOf(U"ping from ") + 1, widthOf(U"ping from m")))
        << "the first line ends at a blank";
    // If only "ygame" had moved down, its ink would end at its own width. Ink in the stretch
    // beyond, as wide as the "m", shows that the word was not split.
    EXPECT_TRUE(inked(words, 1, widthOf(U"ygame") + 1, widthOf(U"mygame"))) << "the second line holds the whole word";
    EXPECT_FALSE(inked(words, 2, 0, 128));

    // The label holds two of the four "ping"s with one pixel to spare, and there is no blank to
    // wrap at.
    const support::Picture unbroken = show("pingpingpingping", widthOf(U"pingping") + 1);
    EXPECT_TRUE(inked(unbroken, 1, 0, widthOf(U"pingping"))) << "a word wider than the line goes on to the next";
    EXPECT_FALSE(inked(unbroken, 0, widthOf(U"pingping") + 1, 128)) << "and none of it crosses the label's edge";
}

}  // namespace

/*
 * Checks the blur that chains a number of passes over a source and then copies the last one into a
 * result of the source's size. The tests follow the recorded blits, each source being the target
 * before it, and count the targets on loan from the pool. The effect owns the result it returns.
 */
#include "render/effects/full_screen_blur_effect.h"

#include "support/gfx_test.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

class FullScreenBlurEffectTest : public support::GfxTest {
protected:
    // Made as an asset instead of borrowed from the pool, so it does not show in the outstanding
    // counts.
    host::Ref<gfx::RenderTarget> source = host::makeAsset<gfx::RenderTarget>(320, 180);
};

TEST_F(FullScreenBlurEffectTest, ActiveTimesAreCappedAtTwenty) {
    FullScreenBlurEffect blur;
    blur.setActiveTimes(35);
    EXPECT_EQ(blur.m_nActiveTimes, 20);
    EXPECT_TRUE(blur.IsActive());
    blur.setActiveTimes(0);
    EXPECT_FALSE(blur.IsActive());
}

TEST_F(FullScreenBlurEffectTest, EachPassReadsThePreviousThenAPlainCopyFillsTheResult) {
    struct Case {
        int passes;
        int blurs;
    };
    for (const Case& c : {Case{1, 1}, Case{3, 3}, Case{35, 20}, Case{0, 0}, Case{-4, 0}}) {
        gpu.calls.clear();
        // A new effect for each case gives its result back at the end of the loop body, so the
        // loan count starts from zero again.
        FullScreenBlurEffect blur;
        blur.setActiveTimes(c.passes);
        blur.SetColor(host::colors::red);
        const host::Ref<gfx::RenderTarget> result = blur.DoFullScreenBlurEffect(source);

        const support::Calls all = blits();
        const support::Calls blurs = all.withShader("Hidden/KVP/ScreenBlur");
        ASSERT_EQ(blurs.size(), c.blurs) << c.passes;
        // The extra blit is the final copy, which takes place even with no blur passes; the result
        // is then a copy of the source.
        ASSERT_EQ(all.size(), c.blurs + 1) << c.passes;
        if (c.blurs > 0) {
            EXPECT_EQ(blurs[0].source, source);
        }
        for (std::size_t i = 1; i < blurs.size(); ++i) EXPECT_EQ(blurs[i].source, blurs[i - 1].target);
        const gfx::RecordedCall copy = all.back();
        EXPECT_NE(copy.shader, "Hidden/KVP/ScreenBlur");
        const host::Ref<gfx::Texture> copied =
            blurs.empty() ? host::Ref<gfx::Texture>(source) : host::Ref<gfx::Texture>(blurs.back().target);
        EXPECT_EQ(copy.source, copied);
        EXPECT_EQ(copy.target, result);
        EXPECT_EQ(result->width(), 320);
        EXPECT_EQ(result->height(), 180);
        for (const gfx::RecordedCall& call : blurs) EXPECT_EQ(call.getColor("m_Color"), host::colors::red);
        EXPECT_EQ(gfx::targetPool().outstanding(), 1) << "only the result stays on loan, " << c.passes;
    }
}

TEST_F(FullScreenBlurEffectTest, TheResultIsHeldUntilTheNextCallOrTheEffectEnds) {
    {
        FullScreenBlurEffect blur;
        blur.setActiveTimes(2);
        // Each call has to return the previous result before keeping its own, or three would be on
        // loan here.
        for (int call = 0; call < 3; ++call) blur.DoFullScreenBlurEffect(source);
        EXPECT_EQ(gfx::targetPool().outstanding(), 1);
    }
    EXPECT_EQ(gfx::targetPool().outstanding(), 0);
}

}  // namespace
}  // namespace ovix::render

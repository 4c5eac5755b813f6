/*
 * Follows the global illumination effect through its blits: pass 0 traces into a small history
 * target, pass 1 blurs that by turns between two temporaries, and pass 2 combines the result with
 * the image. Further tests check that the history pair is kept between frames and how two settings
 * blend.
 */
#include "render/effects/screen_space_gi.h"

#include "render/effects/effect_fixture.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;
using GlobalIlluminationTest = EffectTest;

TEST_F(GlobalIlluminationTest, TracesIntoTheHistoryBlursAndCombines) {
    struct Case {
        int blurs;
        std::vector<std::string> blurTargets;
    };
    // The first blur writes SSR_Temp_2 and later ones alternate, so three blurs end in SSR_Temp_2
    // again. With none, the combine has to read the trace target directly.
    for (const Case& c : {Case{1, {"SSR_Temp_2"}}, Case{3, {"SSR_Temp_2", "SSR_Temp_1", "SSR_Temp_2"}}, Case{0, {}}}) {
        ScreenSpaceGI effect;
        effect.m_bIsActive = true;
        effect.m_nBlurCount = c.blurs;
        const auto output = run(effect, source());
        const support::Calls all = effectBlits("Hidden/KVP/ScreenSpaceGI");
        const gfx::RecordedCall trace = all.withPass(0).only();
        // The trace is a tenth of the image in each direction.
        EXPECT_EQ(trace.target->width(), 192);
        EXPECT_EQ(trace.target->height(), 108);
        EXPECT_EQ(trace.getInt("m_nLoopCount"), 5);
        EXPECT_EQ(trace.getInt("m_nTestDirCount"), 4);
        EXPECT_EQ(trace.getVectors("m_TestDirArray").size(), 12u);
        EXPECT_EQ(trace.getVectors("m_TestDirArray")[1], host::Vec4(-1, 0, 0, 0));
        // A target can't be read while it is being written, so the trace samples the other one of
        // the pair.
        EXPECT_NE(trace.getTexture("_LastTex"), host::Ref<gfx::Texture>(trace.target)) << "reads the other history";
        const support::Calls blurs = all.withPass(1);
        ASSERT_EQ(blurs.size(), c.blurTargets.size());
        for (std::size_t i = 0; i < blurs.size(); ++i)
            EXPECT_EQ(blurs[i].target->name(), sized(c.blurTargets[i], 192, 108)) << c.blurs;
        if (!blurs.empty()) {
            EXPECT_EQ(blurs[0].source, trace.target);
        }
        const gfx::RecordedCall combine = all.withPass(2).only();
        const host::Ref<gfx::Texture> traced = blurs.empty() ? trace.target : blurs.back().target;
        EXPECT_EQ(combine.getTexture("_SSRTex"), traced) << "with no blur the trace itself";
        EXPECT_EQ(combine.target, output);
        effect.Release();
    }
}

// A tenth of 1334 is 133.4, which is cut to 133. If the kept targets were compared with the uncut
// size they would never match, and the history would be renewed in every frame.
TEST_F(GlobalIlluminationTest, TheHistorySurvivesAFractionalTraceSize) {
    ScreenSpaceGI effect;
    effect.m_bIsActive = true;
    const auto from = source(1334, 750);
    run(effect, from);
    const auto first = effectBlits("Hidden/KVP/ScreenSpaceGI").withPass(0).only().target;
    EXPECT_EQ(first->width(), 133);
    EXPECT_EQ(first->height(), 75);
    // A renewed pair would start again at its first target.
    run(effect, from);
    // The pair swaps on each run: first target, other target, first target again.
    EXPECT_NE(effectBlits("Hidden/KVP/ScreenSpaceGI").withPass(0).only().target, first);
    run(effect, from);
    EXPECT_EQ(effectBlits("Hidden/KVP/ScreenSpaceGI").withPass(0).only().target, first);
}

// The start values are the defaults, so changing a default can change the expected counts. A blur
// count of 1.5 would give 1 here, where rounding would give 2.
TEST_F(GlobalIlluminationTest, BlendsTruncateBothCountsAndTheZeroTwinKeepsItsStrength) {
    ScreenSpaceGI from, to, blended;
    to.m_nBlurCount = 2;
    to.m_nMarchingPixelCount = 8;
    blended.LerpAndSetData(from, to, 0.5f);
    EXPECT_EQ(blended.m_nBlurCount, 1);
    EXPECT_EQ(blended.m_nMarchingPixelCount, 6);
    EXPECT_EQ(static_cast<ScreenSpaceGI&>(blended.ValueZero()).m_fValue, 1);
}

}  // namespace
}  // namespace ovix::render

/*
 * Pins down how a palette effect is blended, copied, animated and drawn. The blend tests fill two
 * plain effects and write the mix into a third through LerpAndSetData, so neither input changes.
 * The last test takes the frame path instead: Begin, DoUpdate, then a run whose recorded blit
 * shows which fields and keywords reach the shader.
 */
#include "render/effects/palette_effect.h"

#include "render/effects/effect_fixture.h"

namespace ovix::render {
namespace {

using Edge = PaletteEffect::ExtractEdgeTypeEnum;
using PaletteTest = EffectTest;

// An enum has no halfway value, so at t 0.5 ByColor to Off still gives ByColor, while Off to
// ByDepth already gives ByDepth. At t 1 the target's type is taken, Off included.
TEST_F(PaletteTest, EdgeTypeHoldsTheOldUnlessItWasOffUntilTheBlendEnds) {
    struct Case {
        Edge from, to;
        float t;
        Edge result;
    };
    for (const Case& c :
         {Case{Edge::ByColor, Edge::Off, 0.5f, Edge::ByColor}, Case{Edge::Off, Edge::ByDepth, 0.5f, Edge::ByDepth},
          Case{Edge::ByColor, Edge::ByDepth, 1, Edge::ByDepth}, Case{Edge::ByColor, Edge::Off, 1, Edge::Off}}) {
        PaletteEffect from, to, blended;
        from.m_nExtractEdgeType = c.from;
        to.m_nExtractEdgeType = c.to;
        blended.LerpAndSetData(from, to, c.t);
        EXPECT_EQ(blended.m_nExtractEdgeType, c.result) << static_cast<int>(c.from) << " to " << static_cast<int>(c.to);
    }
}

TEST_F(PaletteTest, SwitchesStayOnDuringABlendAndEdgeRangeJumpsUnlessBothSidesBlendSmoothly) {
    PaletteEffect from, to, blended;
    from.m_bOnDreamMask = true;
    from.m_bIsActive = true;
    from.m_fExtractEdge_Range = 1;
    to.m_fExtractEdge_Range = 3;
    to.m_fHue = 1;
    blended.LerpAndSetData(from, to, 0.5f);
    EXPECT_TRUE(blended.m_bOnDreamMask && blended.m_bIsActive);
    EXPECT_EQ(blended.m_fExtractEdge_Range, 2);
    EXPECT_EQ(blended.m_fHue, 0.5f);
    EXPECT_TRUE(blended.material()->hasKeyword("OnDreamMask"));

    // Clearing the flag on one side is enough to stop the interpolation: at 0.5 the range stays at
    // the start's 1 instead of the mean 2, then becomes 3 at t 1.
    to.m_ExtractEdge_bSmoothLerp = false;
    blended.LerpAndSetData(from, to, 0.5f);
    EXPECT_EQ(blended.m_fExtractEdge_Range, 1);
    blended.LerpAndSetData(from, to, 1);
    EXPECT_EQ(blended.m_fExtractEdge_Range, 3);
    EXPECT_FALSE(blended.m_bOnDreamMask || blended.m_bIsActive);

    to.m_fContrast = 0.7f;
    to.m_DreamMask_Color = host::colors::red;
    to.m_bIsActive = true;
    blended.CopyFrom(to, false);
    // The source's flag was cleared above, so a true value here shows that neither the blends nor
    // CopyFrom wrote it.
    EXPECT_TRUE(blended.m_ExtractEdge_bSmoothLerp) << "the smooth flag is never copied";
    EXPECT_EQ(blended.m_fContrast, 0.7f);
    EXPECT_EQ(blended.m_DreamMask_Color, host::colors::red);
    EXPECT_TRUE(blended.m_bIsActive);
}

TEST_F(PaletteTest, TheRingGrowsWhileDiffusionIsOnAndTheSharedCentreIsSent) {
    PaletteEffect palette;
    palette.m_bOnDiffusion = true;
    palette.m_fCurrentDiffusionPos = 7;
    palette.Begin();
    palette.DoUpdate(0.5f);
    // The 7 left in the field is dropped first: half a second from 0 gives 2.5, a growth of 5 per
    // second.
    EXPECT_EQ(palette.m_fCurrentDiffusionPos, 2.5f);
    // The centre is static, set through the class and not through this palette, and goes to the
    // shader with w 0.
    PaletteEffect::setDiffusionCenterPos({1, 2, 3});
    palette.m_nExtractEdgeType = Edge::ByDepth;
    palette.m_bIsActive = true;
    const auto output = run(palette, source(320, 180));
    const auto blit = effectBlits("Hidden/KVP/PaletteEffect").only();
    EXPECT_EQ(blit.target, output);
    EXPECT_EQ(blit.getVector("m_vecDiffusionCenterPos"), host::Vec4(1, 2, 3, 0));
    EXPECT_EQ(blit.getFloat("m_fCurrentDiffusionPos"), 2.5f);
    EXPECT_TRUE(blit.hasKeyword("OnDiffusion") && blit.hasKeyword("OnExtractEdge_ByDepth"));
    EXPECT_FALSE(blit.hasKeyword("OnExtractEdge_ByColor"));
    palette.m_bOnDiffusion = false;
    palette.DoUpdate(0.5f);
    EXPECT_EQ(palette.m_fCurrentDiffusionPos, 0);
}

}  // namespace
}  // namespace ovix::render

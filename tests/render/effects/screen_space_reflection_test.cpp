/*
 * Follows the reflection effect from a reduced trace through a chosen number of blurs to the
 * combine, which must read whichever temporary was written last. It also drives the trace size and
 * step size to their limits, and checks which settings a blend mixes and which it carries over.
 * Release has to hand back every pooled target.
 */
#include "render/effects/screen_space_reflection.h"

#include "render/effects/effect_fixture.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;
using ReflectionTest = EffectTest;

TEST_F(ReflectionTest, TracesSmallBlursByTurnsAndCombinesTheLastWritten) {
    data->MRT_RenderTexture[1] = host::makeAsset<gfx::RenderTarget>(4, 4);
    data->MRT_RenderTexture[2] = host::makeAsset<gfx::RenderTarget>(4, 4);
    struct Case {
        int blurs;
        const char* combined;
    };
    // The trace fills SSR_Temp_1 and the blurs alternate from there, so an odd count ends in
    // SSR_Temp_2 and an even one in SSR_Temp_1. A negative count acts like zero.
    for (const Case& c :
         {Case{1, "SSR_Temp_2"}, Case{2, "SSR_Temp_1"}, Case{0, "SSR_Temp_1"}, Case{-2, "SSR_Temp_1"}}) {
        ScreenSpaceReflection effect;
        effect.m_bIsActive = true;
        effect.m_nBlurCount = c.blurs;
        const auto output = run(effect, source());
        const support::Calls all = effectBlits("Hidden/KVP/ScreenSpaceReflectionEffect");
        const gfx::RecordedCall trace = all.withPass(0).only();
        // 0.15 of 1920 x 1080 is 288 x 162.
        EXPECT_EQ(trace.targetName, sized("SSR_Temp_1", 288, 162));
        EXPECT_EQ(trace.getInt("m_nLoopCount"), 229);
        EXPECT_EQ(trace.getVector("m_TexelSize"), host::Vec4(288, 162, 0, 0));
        EXPECT_EQ(trace.getTexture("_NormalAndMaskTexture"), data->MRT_RenderTexture[1]);
        EXPECT_EQ(trace.getTexture("_SSRMaskTexture"), data->MRT_RenderTexture[2]);
        EXPECT_EQ(all.withPass(1).size(), std::max(0, c.blurs));
        const gfx::RecordedCall combine = all.withPass(2).only();
        EXPECT_EQ(combine.getTexture("_SSRTex")->name(), sized(c.combined, 288, 162)) << c.blurs;
        EXPECT_EQ(combine.target, output);
        EXPECT_EQ(output->name(), sized("SSR", 1920, 1080));
        effect.Release();
        EXPECT_EQ(gfx::targetPool().outstanding(), 0);
    }
}

TEST_F(ReflectionTest, AStepOfZeroOrLessCountsAsOneAndTinyTracesStillHaveAPixel) {
    ScreenSpaceReflection effect;
    effect.m_bIsActive = true;
    effect.m_fRayMarchingStepSize = 0;
    // Zero would give a target without pixels, so each side is held at one or more.
    effect.m_fSampleDownValue = 0;
    run(effect, source());
    const gfx::RecordedCall trace = effectBlits("Hidden/KVP/ScreenSpaceReflectionEffect").withPass(0).only();
    EXPECT_EQ(trace.targetName, sized("SSR_Temp_1", 1, 1));
    EXPECT_EQ(trace.getInt("m_nLoopCount"), 0);
    EXPECT_EQ(trace.getFloat("m_fRayMarchingStepSize"), 0) << "the field goes as it is";
    effect.m_fRayMarchingStepSize = -2;
    effect.m_fSampleDownValue = 0.15f;
    run(effect, source());
    // With the trace back at 0.15, a step of -2 gives the same 229 loops as the default step.
    EXPECT_EQ(effectBlits("Hidden/KVP/ScreenSpaceReflectionEffect").withPass(0).only().getInt("m_nLoopCount"), 229);
    // 1920 times 1e9 is far beyond an int, yet both sides must still come out at the limit.
    effect.m_fSampleDownValue = 1e9f;
    run(effect, source());
    EXPECT_EQ(effectBlits("Hidden/KVP/ScreenSpaceReflectionEffect").withPass(0).only().targetName,
              sized("SSR_Temp_1", 16384, 16384))
        << "no larger than a texture may be";
}

TEST_F(ReflectionTest, BlendsRoundTheBlurCountAndKeepTheOldFarPlaneSwitch) {
    ScreenSpaceReflection from, to, blended;
    to.m_nBlurCount = 2;
    from.m_bFarPlaneSimulation = true;
    to.m_fTransparent = 0;
    // Numbers are mixed, so transparency goes from 1 to 0.5, but the switch can't be halved and
    // stays as in the first setting.
    blended.LerpAndSetData(from, to, 0.5f);
    EXPECT_EQ(blended.m_nBlurCount, 2);
    EXPECT_TRUE(blended.m_bFarPlaneSimulation);
    EXPECT_EQ(blended.m_fTransparent, 0.5f);
    // The blend has already written the switch to the material, as 1 in x, without the effect
    // being run.
    EXPECT_EQ(blended.material()->getVector("m_FarPlaneSimulation"), host::Vec4(1, 20, 0, 0));
    // Unlike a blend, a copy takes the switch from its source.
    blended.CopyFrom(to, false);
    EXPECT_FALSE(blended.m_bFarPlaneSimulation);
    EXPECT_EQ(static_cast<ScreenSpaceReflection&>(blended.ValueZero()).m_fTransparent, 0);
}

}  // namespace
}  // namespace ovix::render

/*
 * Checks which passes the occlusion effect records for a given sampling accuracy, and which sizes,
 * textures and keywords they get. At an accuracy of 1 a single pass writes the output. For the
 * other accuracies tried here a first pass draws the occlusion into a scaled layer and a second
 * combines that layer with the image. The last test covers blending two sets of settings.
 */
#include "render/effects/ambient_occlusion_effects.h"

#include "render/effects/effect_fixture.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;
using AmbientOcclusionTest = EffectTest;

TEST_F(AmbientOcclusionTest, OnePassAtFullSizeOrALayerAndACombine) {
    // The effect reads its normals from this slot, as the check of _NormalTexture below shows.
    data->MRT_RenderTexture[1] = host::makeAsset<gfx::RenderTarget>(1920, 1080);
    struct Case {
        float accuracy;
        std::vector<int> passes;
        int layerWidth, layerHeight;
    };
    // The layer is the source's size times the accuracy, so 0.5 gives 960 x 540. Each side is held
    // between 1 and 16384, and a NaN ends at 1, so that a target can still be made. The
    // single-pass case has no layer, so its sizes are not used.
    for (const Case& c :
         {Case{1, {0}, 0, 0}, Case{0.5f, {1, 2}, 960, 540}, Case{0, {1, 2}, 1, 1}, Case{1e9f, {1, 2}, 16384, 16384},
          Case{std::numeric_limits<float>::quiet_NaN(), {1, 2}, 1, 1}}) {
        AmbientOcclusionEffects effect;
        effect.m_bIsActive = true;
        effect.m_fSamplingAccuracy = c.accuracy;
        const auto output = run(effect, source());
        const support::Calls passes = effectBlits("Hidden/KVP/AmbientOcclusionEffects");
        EXPECT_EQ(passes.each(&gfx::RecordedCall::pass), c.passes) << c.accuracy;
        EXPECT_EQ(passes.back().target, output);
        EXPECT_EQ(output->name(), sized("SSAO Out", 1920, 1080));
        EXPECT_EQ(output->format(), sources.back()->format());
        // One pixel of the shorter side: 1 / 1080 = 0.000926.
        EXPECT_NEAR(passes.back().getFloat("m_fPixelOffset"), 0.000926f, 1e-6f);
        EXPECT_EQ(passes.back().getTexture("_NormalTexture"), data->MRT_RenderTexture[1]);
        EXPECT_TRUE(passes.back().hasKeyword("AOTex_OnMaskTex")) << "on while no mask is used";
        if (c.passes.size() == 2) {
            EXPECT_EQ(passes[0].targetName, sized("SSAO Temp", c.layerWidth, c.layerHeight));
            EXPECT_EQ(passes[0].target->format(), gfx::toPixelFormat(gfx::TargetFormat::ARGB32));
            EXPECT_EQ(passes[1].getTexture("_AOLayer"), passes[0].target);
        }
        // The effect keeps its output between runs, so the pool is back to 0 only after this call.
        effect.Release();
        EXPECT_EQ(gfx::targetPool().outstanding(), 0);
    }
}

TEST_F(AmbientOcclusionTest, TheShorterSideScalesTheOffsetAndTheSwitchesSetTheirKeywords) {
    AmbientOcclusionEffects effect;
    effect.m_bIsActive = true;
    effect.m_nAOTypeEnum = AmbientOcclusionEffects::AOTypeEnum::ByDepth;
    effect.m_bOnMaskTex = true;
    // The longer side would give 1 / 2400 = 0.000417, so this size tells the two sides apart.
    run(effect, source(2400, 1080));
    const gfx::RecordedCall pass = effectBlits("Hidden/KVP/AmbientOcclusionEffects").only();
    EXPECT_NEAR(pass.getFloat("m_fPixelOffset"), 0.000926f, 1e-6f);
    EXPECT_TRUE(pass.hasKeyword("AOType_ByDepth"));
    // The keyword is inverted: turning the mask on switches it off.
    EXPECT_FALSE(pass.hasKeyword("AOTex_OnMaskTex"));
    EXPECT_EQ(pass.getInt("m_nSegment"), 6);
}

TEST_F(AmbientOcclusionTest, BlendsTruncateTheSegmentsAndFadeTheShadowToWhite) {
    AmbientOcclusionEffects from, to, blended;
    from.m_nSegment = 6;
    to.m_nSegment = 9;
    from.m_bIsActive = true;
    blended.LerpAndSetData(from, to, 0.5f);
    // Halfway between 6 and 9 is 7.5, and the fraction is cut off.
    EXPECT_EQ(blended.m_nSegment, 7);
    blended.LerpAndSetData(from, from.ValueZero(), 0.5f);
    // ValueZero has a white shadow, which darkens nothing, so an effect fades out by moving its
    // shadow colour towards white.
    EXPECT_EQ(blended.m_ShadowColor, host::Color(0.5f, 0.5f, 0.5f, 1));
}

}  // namespace
}  // namespace ovix::render

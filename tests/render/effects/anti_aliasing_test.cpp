/*
 * Checks the fast and the temporal anti-aliasing through their recorded blits. Pass 0 is the fast
 * one and draws into a pooled target that the effect holds until its next run. Pass 1 is the
 * temporal one, which reads one of the camera's two history targets and writes the other. The
 * tests change the quality settings between runs on the same effect, so keywords, the jitter
 * position and the held target carry over from one run to the next. The pipeline's switch and the
 * current manager decide whether anything runs.
 */
#include "render/effects/anti_aliasing.h"

#include "render/effects/effect_fixture.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;
using FXAA = AntiAliasing::FXAAQuality;
using TAA = AntiAliasing::TAAQuality;
using Jitter = AntiAliasing::TAAOneFrameJitterCount;

/// Runs the manager's running settings, which are what the chain runs.
class AntiAliasingTest : public EffectTest {
protected:
    // Without a current manager the effect only returns its source.
    AntiAliasingTest() { KorvanePipelineAsset::setCurrentLightingAndFXEffectsManager(manager); }

    support::Calls passes(int pass) const { return effectBlits("Hidden/KVP/AntiAliasing").withPass(pass); }

    host::Ref<LightingAndFXEffectsManager> manager =
        host::SceneObject::create("effects")->addComponent<LightingAndFXEffectsManager>();
    // This refers into the manager, so it has to be declared after it: members are initialised in
    // the order of their declaration.
    AntiAliasing& effect = manager->AntiAliasing_Running();
};

TEST_F(AntiAliasingTest, EachFastLevelSetsItsKeywordsAndDrawsOnePassIntoItsOwnTarget) {
    struct Case {
        FXAA level;
        bool medium, high;
    };
    // In this order, so that each level has to undo the one before.
    for (const Case& c : {Case{FXAA::High, false, true}, Case{FXAA::Medium, true, false}, Case{FXAA::High, false, true},
                          Case{FXAA::Low, false, false}}) {
        effect.m_nFXAAQuality = c.level;
        const auto from = source();
        const auto output = run(effect, from);
        const gfx::RecordedCall fxaa = passes(0).only();
        EXPECT_EQ(fxaa.hasKeyword("AAQuality_Medium"), c.medium) << static_cast<int>(c.level);
        EXPECT_EQ(fxaa.hasKeyword("AAQuality_High"), c.high) << static_cast<int>(c.level);
        EXPECT_EQ(fxaa.source, from);
        EXPECT_EQ(fxaa.target, output);
        EXPECT_EQ(output->name(), sized("Anti-aliasing_FXAA", 1920, 1080));
        EXPECT_EQ(output->format(), from->format());
        EXPECT_EQ(fxaa.getVector("KVP_FXAAConfig"), host::Vec4(0.0312f, 0.063f, 0.75f, 1));
        EXPECT_EQ(fxaa.getVector("KVP_FXAAConfig2"), host::Vec4(0.25f, 1, 0, 0));
        EXPECT_TRUE(passes(1).empty());
        // Each run takes a new target and returns the one before, so the number on loan does not
        // grow with the runs.
        EXPECT_EQ(gfx::targetPool().outstanding(), 1) << "the last run's output went back";
    }
}

TEST_F(AntiAliasingTest, TheJitterCountSetsItsKeywordAndStepAndAnUnknownOneLeavesTheKeywords) {
    struct Case {
        Jitter count;
        std::vector<const char*> on;
        int firstIndex;
    };
    effect.m_nTAAQuality = TAA::High;
    const std::vector<const char*> all{"TAAOneFrameJitterCount_x2", "TAAOneFrameJitterCount_x4",
                                       "TAAOneFrameJitterCount_x6", "TAAOneFrameJitterCount_x8"};
    // The index moves on by the count and wraps at the eight offsets, so x8 gives 8, which wraps
    // to 0. The unknown count 7 keeps the x4 keyword but moves by 1. Each change of step starts
    // from 0 again: without that, x4 after x2 would give 6 and not 4.
    for (const Case& c :
         {Case{Jitter::_x2, {"TAAOneFrameJitterCount_x2"}, 2}, Case{Jitter::_x4, {"TAAOneFrameJitterCount_x4"}, 4},
          Case{static_cast<Jitter>(7), {"TAAOneFrameJitterCount_x4"}, 1},
          Case{Jitter::_x8, {"TAAOneFrameJitterCount_x8"}, 0}, Case{Jitter::_x1, {}, 1}}) {
        effect.m_nJitterCount = c.count;
        run(effect, source());
        const gfx::RecordedCall taa = passes(1).only();
        for (const char* keyword : all) {
            // The string view makes this compare the text. Two plain character pointers would be
            // compared by address.
            const bool on = std::ranges::find(c.on, std::string_view(keyword)) != c.on.end();
            EXPECT_EQ(taa.hasKeyword(keyword), on) << keyword << " at " << static_cast<int>(c.count);
        }
        EXPECT_EQ(taa.getInt("m_JitterIndex_TAA"), c.firstIndex) << "a new step starts the sequence again";
    }
}

TEST_F(AntiAliasingTest, TheTemporalPassReadsTheOtherHistoryAndWritesTheOneItReturns) {
    effect.m_nTAAQuality = TAA::Low;
    const auto from = source();
    const auto output = run(effect, from);
    const gfx::RecordedCall taa = passes(1).only();
    EXPECT_FALSE(taa.hasKeyword("AAQuality_TAA_High"));
    EXPECT_EQ(taa.source, from) << "no fast pass ran";
    EXPECT_EQ(taa.target, output);
    // The returned target is the camera's own history and not a pooled one, so the next frame can
    // read what this one wrote.
    EXPECT_EQ(output, data->GetTAAHistoryRT_1());
    EXPECT_EQ(taa.getTexture("_History_TAA"), host::Ref<gfx::Texture>(data->GetTAAHistoryRT_0()));
    EXPECT_EQ(taa.getFloat("m_fFlipping_TAA"), 1);
    EXPECT_FLOAT_EQ(taa.getFloat("m_fStrength_TAA"), 0.055f);
    EXPECT_EQ(taa.getVector("m_BrightnessDiff_TAA"), host::Vec4(0.01f, 0.1f, 10, 1));
    const std::vector<host::Vec4> jitter = taa.getVectors("m_JitterGroup_TAA");
    ASSERT_EQ(jitter.size(), 8u);
    EXPECT_FLOAT_EQ(jitter[0].x, 0);
    // The offsets follow the Halton sequence with base 2 for x and base 3 for y, starting at index
    // 1. Each is centred by subtracting 0.5 and divided by the target's side, which makes it a
    // part of one pixel. The first is (1/2, 1/3), so its x becomes 0.
    EXPECT_FLOAT_EQ(jitter[0].y, (1.0f / 3 - 0.5f) / 1080);
    // The eighth entry is 1/16 in base 2 and 2/3 + 2/9 = 8/9 in base 3.
    EXPECT_FLOAT_EQ(jitter[7].x, (0.0625f - 0.5f) / 1920);
    EXPECT_FLOAT_EQ(jitter[7].y, (8.0f / 9 - 0.5f) / 1080);

    // A resized source renews the pair, so the sequence starts again.
    run(effect, from);
    // The size is unchanged, so the sequence goes on from 1 to 2.
    EXPECT_EQ(passes(1).only().getInt("m_JitterIndex_TAA"), 2);
    run(effect, source(1280, 720));
    const gfx::RecordedCall resized = passes(1).only();
    EXPECT_EQ(resized.getInt("m_JitterIndex_TAA"), 1);
    EXPECT_EQ(resized.target->size(), host::Vec2Int(1280, 720));
    // The offsets are worked out again for the new width, or they would no longer be parts of one
    // pixel.
    EXPECT_FLOAT_EQ(resized.getVectors("m_JitterGroup_TAA")[7].x, (0.0625f - 0.5f) / 1280);
}

TEST_F(AntiAliasingTest, NothingRunsWithoutAManagerOrWithThePipelineSwitchOffAndTheFastOutputGoesBack) {
    effect.m_nFXAAQuality = FXAA::Medium;
    const auto from = source();
    run(effect, from);
    // One target is on loan now, which gives the switched-off run below something to return.
    ASSERT_EQ(gfx::targetPool().outstanding(), 1);
    // The switch is static and so belongs to the pipeline as a whole, not to this effect.
    KorvanePipeline::m_OnAntiAliasing = 0;
    EXPECT_EQ(run(effect, from), from);
    EXPECT_TRUE(blits().empty());
    EXPECT_EQ(gfx::targetPool().outstanding(), 0);

    KorvanePipeline::m_OnAntiAliasing = 1;
    // Runs once more so that a target is held again when the manager is taken away.
    run(effect, from);
    KorvanePipelineAsset::setCurrentLightingAndFXEffectsManager(nullptr);
    EXPECT_EQ(run(effect, from), from);
    EXPECT_EQ(gfx::targetPool().outstanding(), 0);
}

}  // namespace
}  // namespace ovix::render

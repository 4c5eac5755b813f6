/*
 * Follows the bloom's chain of blits from the source down through smaller levels, back up, and
 * into the final combine. Passes 0 and 1 make each level, pass 2 adds the glow of the smaller
 * level to a larger one, and pass 3 lays the result over the source. The tests read sizes, inputs
 * and keywords from the recorded calls. The last one feeds made-up compute results to the
 * brightness measurement and watches the value that the combine receives.
 */
#include "render/effects/bloom_effect.h"

#include "host/gfx/compute_buffer.h"
#include "render/effects/effect_fixture.h"
#include "render/effects/lighting_and_fx_effects_manager.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;
using testing::ElementsAre;

using BloomTest = EffectTest;

TEST_F(BloomTest, LevelsGoDownByTheDivisorAndComeBackUpOnTheGlow) {
    BloomEffect effect;
    effect.m_bIsActive = true;
    // Three levels mean six blits down, two for each level, and two blits up, since the smallest
    // level has nothing below it to add.
    effect.m_nRadius = 3;
    const auto from = source();
    const auto output = run(effect, from);
    const support::Calls all = effectBlits("Hidden/KVP/BloomEffects");
    // Targets go back to the pool as soon as their blits are recorded, and may be lent again in the same run.
    const auto sizes = [](const support::Calls& calls) {
        std::vector<host::Vec2Int> found;
        for (const auto& call : calls) found.emplace_back(call.target->width(), call.target->height());
        return found;
    };
    const support::Calls down = all.where([](const gfx::RecordedCall& call) { return call.pass < 2; });
    // The levels are the source divided by 1.5, 3 and 4.5. For the last one 1920 / 4.5 = 426.67,
    // which is cut to 426.
    EXPECT_THAT(sizes(down), ElementsAre(host::Vec2Int(1280, 720), host::Vec2Int(1280, 720), host::Vec2Int(640, 360),
                                         host::Vec2Int(640, 360), host::Vec2Int(426, 240), host::Vec2Int(426, 240)));
    std::vector<int> loops;
    for (const auto& call : down) loops.push_back(call.getInt("m_nDoneLoopCount_KVP_BloomEffect"));
    // The counter goes up with each blit and not with each level.
    EXPECT_THAT(loops, ElementsAre(0, 1, 2, 3, 4, 5));
    EXPECT_EQ(down[0].source, from);
    // A level starts from the finished second blit of the level above it.
    EXPECT_EQ(down[2].source, down[1].target);

    const support::Calls up = all.withPass(2);
    EXPECT_THAT(sizes(up), ElementsAre(host::Vec2Int(640, 360), host::Vec2Int(1280, 720)));
    EXPECT_EQ(up[0].source, down[3].target) << "level 1";
    // The smallest level enters as the first glow, and from then on each blit up takes the result
    // of the one before.
    EXPECT_EQ(up[0].getTexture("_FinalGlow_KVP_PostFX"), down[5].target);
    EXPECT_EQ(up[1].source, down[1].target) << "level 0";
    EXPECT_EQ(up[1].getTexture("_FinalGlow_KVP_PostFX"), up[0].target);

    const gfx::RecordedCall combine = all.withPass(3).only();
    EXPECT_EQ(combine.source, from);
    EXPECT_EQ(combine.getTexture("_FinalGlow_KVP_PostFX"), up[1].target);
    EXPECT_EQ(combine.target, output);
    EXPECT_EQ(output->format(), gfx::toPixelFormat(gfx::TargetFormat::Default));
    EXPECT_FLOAT_EQ(combine.getFloat("m_fSamplingContrast"), 2.001f);
    EXPECT_EQ(combine.getFloat("m_fAverageBrightness"), 0.5f);
    EXPECT_TRUE(combine.hasKeyword("BlurType_Type_Cross"));
    EXPECT_FALSE(combine.hasKeyword("OnRealisticToneMapping") || combine.hasKeyword("OnCartoon2ToneMapping"));
    // Only the output is still on loan, as the levels went back during the run.
    EXPECT_EQ(gfx::targetPool().outstanding(), 1);
}

TEST_F(BloomTest, OddValuesStillMakeOneLevelOfSomeSize) {
    struct Case {
        int radius;
        float levelDown;
        int width, height;
        const char* level;
    };
    // A radius of 0 or -3 counts as one level, and a divisor of 0 or -2 as 1. The source that is 8
    // wide is taken as 10 before the division, while the result may go down to 1, as with 1e9. At
    // the other end 1e-9 is held at 16384.
    for (const Case& c :
         {Case{1, 1.5f, 1920, 1080, "Bloom SampleDown  1280X720"},
          Case{0, 0, 1920, 1080, "Bloom SampleDown  1920X1080"}, Case{-3, -2, 8, 1080, "Bloom SampleDown  10X1080"},
          Case{1, 1e9f, 1920, 1080, "Bloom SampleDown  1X1"},
          Case{1, 1e-9f, 1920, 1080, "Bloom SampleDown  16384X16384"}}) {
        BloomEffect effect;
        effect.m_bIsActive = true;
        effect.m_nRadius = c.radius;
        effect.m_fLevelDownValue = c.levelDown;
        run(effect, source(c.width, c.height));
        const support::Calls all = effectBlits("Hidden/KVP/BloomEffects");
        EXPECT_EQ(all.withPass(1).only().targetName, c.level) << c.radius << ", " << c.levelDown;
        // A single level has nothing to add on the way up, so the combine reads its second blit
        // directly.
        EXPECT_TRUE(all.withPass(2).empty());
        EXPECT_EQ(all.withPass(3).only().getTexture("_FinalGlow_KVP_PostFX"), all.withPass(1).only().target);
        effect.Release();
        EXPECT_EQ(gfx::targetPool().outstanding(), 0);
    }
}

TEST_F(BloomTest, EachKernelAndToneMapSetsItsKeywordsAndAnUnknownValueLeavesThem) {
    using Blur = BloomEffect::BlurType;
    using Tone = BloomEffect::ColorType;
    struct Case {
        Blur blur;
        Tone tone;
        std::vector<std::string> on;
    };
    // The cases below refer to these names by position: 0 to 3 are the blur kernels, 4 and 5 the
    // tone maps. Cartoon has no keyword of its own, so it shows as both tone keywords being off.
    const std::vector<std::string> all{"BlurType_Type_HorizontalFirstFast",
                                       "BlurType_Type_Cross",
                                       "BlurType_Type_HorizontalFirst",
                                       "BlurType_Type_9Pixel",
                                       "OnRealisticToneMapping",
                                       "OnCartoon2ToneMapping"};
    BloomEffect effect;
    effect.m_bIsActive = true;
    // In this order, so that each case has to undo the one before.
    for (const Case& c :
         {Case{Blur::Type_HorizontalFirstFast, Tone::Realistic, {all[0], all[4]}},
          Case{Blur::Type_HorizontalFirst, Tone::Cartoon2, {all[2], all[5]}},
          Case{Blur::Max, Tone::Max, {all[2], all[5]}}, Case{Blur::Type_9Pixel, Tone::Cartoon, {all[3]}},
          Case{static_cast<Blur>(-1), Tone::Realistic, {all[3], all[4]}},
          Case{Blur::Type_Cross, Tone::Cartoon, {all[1]}}}) {
        effect.m_nBlurType = c.blur;
        effect.m_nColorType = c.tone;
        // The same effect runs all cases, so a keyword that is not switched off shows up in the
        // next one. Max and -1 are no real kernels and keep the kernel of the case before, even
        // when the tone map changes in the same run.
        run(effect, source());
        const gfx::RecordedCall combine = effectBlits("Hidden/KVP/BloomEffects").withPass(3).only();
        for (const std::string& keyword : all) {
            const bool on = std::ranges::find(c.on, keyword) != c.on.end();
            EXPECT_EQ(combine.hasKeyword(keyword), on)
                << keyword << " at " << static_cast<int>(c.blur) << ", " << static_cast<int>(c.tone);
        }
    }
}

TEST_F(BloomTest, MeasuredBrightnessComesFromTheCamerasEarlierMeasurements) {
    const auto manager = host::SceneObject::create("effects")->addComponent<LightingAndFXEffectsManager>();
    KorvanePipelineAsset::setCurrentLightingAndFXEffectsManager(manager);
    // Plays the part of the compute shader by writing its result into the bound buffer. Each sum
    // is the brightness times 2000 times the number of pixels in the area, so the first is 0.5 *
    // 2000 * 192 * 180 = 34560000.
    gpu.onDispatch = [this](const gfx::RecordedCall& call) {
        const auto buffer = call.getBuffer("Result");
        // Two areas of 192 and 128 columns, each at brightness 0.5.
        std::vector<std::uint32_t> sums{static_cast<std::uint32_t>(0.5f * 2000 * 192 * 180),
                                        static_cast<std::uint32_t>(0.5f * 2000 * 128 * 180)};
        // Two sums of 4 bytes each.
        std::memcpy(gpu.contents(*buffer).data(), sums.data(), 8);
    };
    BloomEffect effect;
    effect.m_bIsActive = true;
    effect.m_nAverageBrightnessType = BloomEffect::AverageBrightnessType::Auto;
    const auto from = source(320, 180);
    std::vector<float> sent;
    for (int frame = 0; frame < 3; ++frame) {
        run(effect, from);
        sent.push_back(effectBlits("Hidden/KVP/BloomEffects").withPass(3).only().getFloat("m_fAverageBrightness"));
        // A measurement is used only by later runs, so frames pass here for it to arrive before
        // the next one.
        runFrames(2);
    }
    // The first run has no measurement yet and sends 0. After that the value moves a tenth of the
    // way to the measured 0.5 each time: 0 + 0.1 * 0.5 = 0.05, then 0.05 + 0.1 * 0.45 = 0.095.
    EXPECT_THAT(sent, ElementsAre(0, testing::FloatNear(0.05f, 1e-5f), testing::FloatNear(0.095f, 1e-5f)));
}

}  // namespace
}  // namespace ovix::render

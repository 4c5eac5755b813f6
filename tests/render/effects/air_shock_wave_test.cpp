/*
 * Follows shock waves from being added to being drawn and removed. Each wave is a vector whose xyz
 * is its centre and whose w is how far it has spread. A step grows w by speed times time and drops
 * the waves past the range, and a pause flag stops the drawing once none are left. DoEffects does
 * the step and the blit together, so the tests set the time of each recorded frame to control the
 * growth.
 */
#include "render/effects/air_shock_wave.h"

#include "host/app/application.h"
#include "support/gfx_test.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

class AirShockWaveTest : public support::GfxTest {
protected:
    host::Ref<gfx::RenderTarget> source = host::makeAsset<gfx::RenderTarget>(320, 180);
    host::Ref<gfx::Camera> camera = support::makeCamera();
};

TEST_F(AirShockWaveTest, WavesAreTakenOnlyWhileActive) {
    AirShockWave shock;
    shock.m_bPause = true;
    shock.AddNewWave({1, 2, 3});
    // While inactive the wave is dropped and not kept for later, and the pause flag stays as it
    // was.
    EXPECT_TRUE(shock.m_ShackWaveDataList.empty());
    EXPECT_TRUE(shock.m_bPause);
    shock.m_bIsActive = true;
    shock.AddNewWave({1, 2, 3});
    EXPECT_THAT(shock.m_ShackWaveDataList, testing::ElementsAre(host::Vec4(1, 2, 3, 0)));
    // Taking a wave is what ends the pause.
    EXPECT_FALSE(shock.m_bPause);
}

TEST_F(AirShockWaveTest, AWavePastTheRangeGoesWhileTheOthersStillGrow) {
    AirShockWave shock;
    shock.m_bIsActive = true;
    shock.AddNewWave({0, 0, 0});
    shock.m_ShackWaveDataList[0].w = 0.29f;
    shock.AddNewWave({5, 0, 0});
    // At the default speed this step adds 0.02. The first wave reaches 0.31, beyond the range of
    // 0.3, and goes, while the second stands at 0.02.
    shock.Run(0.2f);
    ASSERT_EQ(shock.m_ShackWaveDataList.size(), 1u);
    EXPECT_EQ(shock.m_ShackWaveDataList[0].x, 5);
    EXPECT_FLOAT_EQ(shock.m_ShackWaveDataList[0].w, 0.02f);
    EXPECT_FALSE(shock.m_bPause);
}

TEST_F(AirShockWaveTest, TheLastWavesRemovalStillRendersAndThenTheSourcePassesThrough) {
    AirShockWave shock;
    shock.m_bIsActive = true;
    // With a speed of 1 the spread equals the elapsed time, so 0.25 is still within the range of
    // 0.3 and the next step's 0.5 is not.
    shock.m_fDiffusionSpeed = 1;
    shock.AddNewWave({0, 1, 0});
    shock.AddNewWave({0, 2, 0});

    recordFrame(0.25);
    host::Ref<gfx::Texture> output = shock.DoEffects(source, *camera);
    gfx::RecordedCall pass = blits().only();
    EXPECT_EQ(pass.shader, "Hidden/KVP/AirShockWaveEffects");
    EXPECT_EQ(pass.pass, 0);
    EXPECT_EQ(pass.source, source);
    // The count is sent as a float, next to an array with one vector per wave.
    EXPECT_EQ(pass.getFloat("m_nShockWaveCount"), 2.0f);
    EXPECT_THAT(pass.getVectors("m_ShackWaveData"), testing::ElementsAre(support::IsNear(host::Vec4(0, 1, 0, 0.25f)),
                                                                         support::IsNear(host::Vec4(0, 2, 0, 0.25f))));
    EXPECT_EQ(pass.getMatrix("m_Mat_VP"), camera->projection() * camera->worldToCamera());
    EXPECT_FLOAT_EQ(pass.getFloat("m_fMaxEffectRange"), 0.3f);
    EXPECT_EQ(output->width(), host::screen().width) << "the output has the screen's size";
    EXPECT_EQ(output->height(), host::screen().height);
    EXPECT_EQ(output->format(), gfx::toPixelFormat(gfx::TargetFormat::HalfColor));

    recordFrame(0.25);  // Past the range: the step that removes both still renders.
    output = shock.DoEffects(source, *camera);
    EXPECT_EQ(blits().only().getFloat("m_nShockWaveCount"), 0.0f);
    // The output is still a target of its own here, as the pause takes effect only from the next
    // frame.
    EXPECT_NE(output, host::Ref<gfx::Texture>(source));
    EXPECT_TRUE(shock.m_bPause);

    recordFrame();
    // Once paused, the effect hands the source itself back and records no blit.
    EXPECT_EQ(shock.DoEffects(source, *camera), host::Ref<gfx::Texture>(source));
    EXPECT_TRUE(blits().empty());
    EXPECT_EQ(gfx::targetPool().outstanding(), 1) << "the last output is held";
}

}  // namespace
}  // namespace ovix::render

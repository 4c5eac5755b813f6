/*
 * Measures a plain grey target on the GLES pipeline and checks the brightness that comes back. The
 * areas hold 32 x 20 and 8 x 20 pixels, so the sums must be weighed by their real pixel counts to
 * give 0.5.
 */
#include "render/effects/scene_average_brightness.h"

#include "render/pipeline/pipeline_fixture.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

class GlesSceneAverageBrightness : public GlesPipelineTest {};

TEST_F(GlesSceneAverageBrightness, TheSamplesKernelMeasuresAnEvenGreyAcrossAreasOfUnequalSize) {
    // 40 x 20 makes two areas across, of 32 and 8 columns.
    const auto grey = gfx::targetPool().take(40, 20);
    gfx::immediate::clear(grey, host::Color(0.5f, 0.5f, 0.5f, 1));
    const auto measurer = std::make_shared<SceneAverageBrightness>();
    const host::Routine measuring = host::startRoutine(measurer->ComputeAverageBrightness(grey, 1));
    // The target goes back while the result is still pending, so the measuring must not need it
    // after its first step.
    gfx::targetPool().release(grey);
    ASSERT_TRUE(runUntil([&] { return measuring.isDone(); }));
    EXPECT_NEAR(measurer->GetBrightnessData().m_fBrightness, 0.5f, 0.01f);
    EXPECT_EQ(measurer->GetBrightnessData().m_nWidth, 2);
    EXPECT_EQ(measurer->GetBrightnessData().m_nHeight, 1);
}

}  // namespace
}  // namespace ovix::render

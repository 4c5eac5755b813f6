/*
 * Checks how an image is cut into square areas, how the sums of those areas become one brightness,
 * and how a measurement runs from dispatch to read back. The layout tests call the static
 * functions directly. The fixture tests replace the compute kernel with a callback that fills the
 * result buffer, then run frames until the routine is done. They also follow the buffer's lifetime
 * when a read succeeds, fails or is dropped.
 */
#include "render/effects/scene_average_brightness.h"

#include <cstring>

#include "host/gfx/compute_buffer.h"
#include "support/gfx_test.h"

namespace ovix::render {
namespace {

namespace gfx = host::gfx;

TEST(SceneAverageBrightnessLayout, AreasAreSquaresOfSixteensWithAtMostAThousandRowsOfPixelsEach) {
    struct Case {
        int width, height;
        int columns, rows, side;
    };
    // For 1080 lines in two rows an area needs 540, which goes up to 544, the next multiple of 16;
    // 1920 / 544 is 3.5, hence four columns. 1025 lines in two rows give 512, already a multiple
    // of 16.
    for (const Case& c : {Case{1920, 1080, 4, 2, 544}, Case{1280, 720, 2, 1, 720}, Case{1, 1, 1, 1, 16},
                          Case{1334, 1025, 3, 2, 512}, Case{100, 2049, 1, 3, 688}}) {
        const SceneAverageBrightness::AreaLayout layout = SceneAverageBrightness::layoutFor(c.width, c.height);
        EXPECT_EQ(layout.columns, c.columns) << c.width << " x " << c.height;
        EXPECT_EQ(layout.rows, c.rows) << c.width << " x " << c.height;
        EXPECT_EQ(layout.side, c.side) << c.width << " x " << c.height;
    }
}

// The edge areas are smaller: the last column is 1920 - 3 * 544 = 288 pixels wide and the last row
// 1080 - 544 = 536 high. A plain mean over eight full squares would come out too dark.
TEST(SceneAverageBrightnessLayout, AnImageOfOneBrightnessMeasuresThatBrightnessThoughItsAreasDiffer) {
    const auto layout = SceneAverageBrightness::layoutFor(1920, 1080);
    std::vector<std::uint32_t> sums;
    for (int row = 0; row < layout.rows; ++row)
        for (int column = 0; column < layout.columns; ++column)
            sums.push_back(static_cast<std::uint32_t>(0.25f * 2000 * std::min(544, 1920 - column * 544) *
                                                      std::min(544, 1080 - row * 544)));
    EXPECT_NEAR(SceneAverageBrightness::brightnessOf(sums, 1920, 1080, layout), 0.25f, 1e-5f);
}

class SceneAverageBrightnessTest : public support::GfxTest {
protected:
    SceneAverageBrightnessTest() {
        // Stands in for the kernel: every pixel of the image at the given brightness.
        gpu.onDispatch = [this](const gfx::RecordedCall& call) {
            dispatched.push_back(call);
            const host::Ref<gfx::ComputeBuffer> buffer = call.getBuffer("Result");
            // Kept so that the tests can see the buffer die: the reference turns false once the
            // buffer is freed.
            lastBuffer = buffer;
            // The callback takes the image size from the call itself and works out the layout
            // again, so its sums match the areas the measurer expects.
            const host::Vec4 size = call.getVector("m_ScreenAreaSize");
            const auto layout = SceneAverageBrightness::layoutFor(int(size.x), int(size.y));
            std::vector<std::uint32_t> sums;
            for (int row = 0; row < layout.rows; ++row)
                for (int column = 0; column < layout.columns; ++column)
                    sums.push_back(static_cast<std::uint32_t>(
                        brightness * 2000 * std::min(layout.side, int(size.x) - column * layout.side) *
                        std::min(layout.side, int(size.y) - row * layout.side)));
            std::memcpy(gpu.contents(*buffer).data(), sums.data(), sums.size() * 4);
        };
    }

    // Starting the routine runs its first step at once, so the dispatch is recorded before this
    // returns.
    host::Routine measure(float speed) { return host::startRoutine(measurer->ComputeAverageBrightness(source, speed)); }

    float brightness = 0.5f;
    std::vector<gfx::RecordedCall> dispatched;
    host::Ref<gfx::ComputeBuffer> lastBuffer;
    host::Ref<gfx::RenderTarget> source = host::makeAsset<gfx::RenderTarget>(1920, 1080);
    std::shared_ptr<SceneAverageBrightness> measurer = std::make_shared<SceneAverageBrightness>();
};

TEST_F(SceneAverageBrightnessTest, EachReadBackSmoothsTheBrightnessAndFreesItsBuffer) {
    const host::Routine first = measure(0.1f);
    ASSERT_EQ(dispatched.size(), 1u) << "the first step dispatches";
    const gfx::RecordedCall& call = dispatched[0];
    EXPECT_EQ(call.kernel, "CSMain");
    // One group covers 16 x 16 pixels: 1920 / 16 = 120, and 1080 / 16 = 67.5 goes up to 68.
    EXPECT_EQ(call.groups, host::Vec3Int(120, 68, 1));
    // Width, height, area side and column count, in that order.
    EXPECT_EQ(call.getVector("m_ScreenAreaSize"), host::Vec4(1920, 1080, 544, 4));
    EXPECT_EQ(call.getTexture("_MainTex"), source);
    EXPECT_EQ(lastBuffer->count(), 8);
    EXPECT_EQ(lastBuffer->stride(), 4);
    const host::Ref<gfx::ComputeBuffer> firstBuffer = lastBuffer;

    const host::Routine second = measure(0.1f);
    EXPECT_EQ(measurer->GetBrightnessData().m_fBrightness, 0) << "nothing has come back yet";
    ASSERT_TRUE(runUntil([&] { return first.isDone() && second.isDone(); }));
    // The first result moves 0 a tenth of the way to 0.5, giving 0.05; the second adds a tenth of
    // the remaining 0.45, giving 0.095.
    EXPECT_NEAR(measurer->GetBrightnessData().m_fBrightness, 0.095f, 1e-5f);
    EXPECT_EQ(measurer->GetBrightnessData().m_nWidth, 4);
    EXPECT_EQ(measurer->GetBrightnessData().m_nHeight, 2);
    EXPECT_FALSE(firstBuffer);
    EXPECT_FALSE(lastBuffer);
}

TEST_F(SceneAverageBrightnessTest, AFailedOrDroppedMeasurementChangesNothingAndStillFreesItsBuffer) {
    gpu.failsReads = true;
    const host::Routine failed = measure(1);
    ASSERT_TRUE(runUntil([&] { return failed.isDone(); }));
    EXPECT_EQ(measurer->GetBrightnessData().m_fBrightness, 0);
    EXPECT_FALSE(lastBuffer);

    gpu.failsReads = false;
    const host::Routine dropped = measure(1);
    ASSERT_TRUE(lastBuffer);
    // Stopping the routine must free the buffer at once, without waiting for the read. The frames
    // after it give a late result the chance to show up.
    dropped.stop();
    EXPECT_FALSE(lastBuffer);
    runFrames(3);
    EXPECT_EQ(measurer->GetBrightnessData().m_fBrightness, 0);
}

TEST_F(SceneAverageBrightnessTest, TheMeasurerOutlivesItsOwnerWhileAMeasurementRuns) {
    const host::Routine running = measure(1);
    // The test drops its reference in the middle of a measurement, so the running routine has to
    // keep the measurer alive until it has finished and freed the buffer.
    measurer.reset();
    ASSERT_TRUE(runUntil([&] { return running.isDone(); }));
    EXPECT_FALSE(lastBuffer);
}

}  // namespace
}  // namespace ovix::render

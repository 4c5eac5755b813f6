#include "extras/debug/camera_overdraw_monitor.h"

#include <cstring>

#include "support/gfx_test.h"

namespace ovix::extras {
namespace {

namespace gfx = host::gfx;

using Overdraw = support::GfxTest;

TEST_F(Overdraw, CountsWholeGroupsOverTheFullAreaAndAveragesWindows) {
    const auto camera = support::makeCamera();
    camera->pixelSizeOverride = host::Vec2Int(1000, 500);
    camera->clearMode = gfx::ClearMode::Sky;
    // The reduction writes one count a group; this stands in for it.
    gpu.onDispatch = [this](const gfx::RecordedCall& call) {
        const auto output = call.find("Output").buffer;
        std::vector<std::int32_t> counts(CameraOverdrawMonitor::DataSize, 0);
        counts[0] = 476'000;
        counts[7] = 160;
        std::memcpy(gpu.contents(*output).data(), counts.data(), counts.size() * 4);
    };
    CameraOverdrawMonitor& monitor = CameraOverdrawMonitor::Instance();
    EXPECT_EQ(&CameraOverdrawMonitor::Instance(), &monitor);
    EXPECT_TRUE(std::isnan(monitor.AccumulatedAverageOverdraw()));
    monitor.SetSampleTime(0.06f);
    recordFrame();
    const auto dispatch = dispatches().only();
    EXPECT_EQ(dispatch.groups, host::Vec3Int(31, 15, 1));
    EXPECT_EQ(dispatch.getInt("BufferSizeX"), 128);
    EXPECT_EQ(monitor.fragmentsCount(), 476'160);
    EXPECT_FLOAT_EQ(monitor.overdrawRatio(), 0.95232f);
    EXPECT_EQ(camera->clearMode, gfx::ClearMode::Sky);
    EXPECT_FALSE(camera->target);
    EXPECT_TRUE(camera->enabled());

    recordFrame();
    recordFrame();
    recordFrame();  // past 0.06 s, at 4 / 60
    EXPECT_FLOAT_EQ(monitor.IntervalAverageOverdraw, 0.95232f);
    EXPECT_EQ(monitor.IntervalShadedFragments, 4 * 476'160);
    monitor.Stop();
    EXPECT_EQ(monitor.fragmentsCount(), 0);
}

}  // namespace
}  // namespace ovix::extras

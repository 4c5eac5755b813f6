#include "extras/debug/debug_util.h"

#include "base/text.h"
#include "common/config/game_cfg.h"
#include "host/app/system_info.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using testing::Contains;
using testing::ElementsAre;

using Reports = support::HostTest;

std::vector<std::string> reportLines(const std::string& text) { return base::split(text, "\n"); }

TEST_F(Reports, TheDeviceReportShowsMemoryInMebibytesAndEmptyVersionsUntilSet) {
    host::systemInfo().scriptHeapSize = std::int64_t{512} << 20;
    host::systemInfo().scriptHeapUsed = std::int64_t{3} << 19;
    host::systemInfo().batteryLevel = 0.5f;
    const auto before = reportLines(DebugUtil::getSystemInfo());
    ASSERT_EQ(before.size(), 23u);
    EXPECT_EQ(before[0], "SystemInfo:---------------");
    EXPECT_EQ(before[1], "batteryLevel           ：0.5");
    EXPECT_EQ(before[17], "scriptMemorySize       ：512/1.5");
    EXPECT_THAT(std::vector(before.end() - 4, before.end()),
                ElementsAre("GameInfo:---------------", "codeVersion       ：", "resVersion       ：",
                            "BattleVersion       ："));

    common::GameCfg::version = std::make_shared<common::GameVersion>("CodeV:3.4\nResV:1.2\nBattleV:7");
    EXPECT_THAT(reportLines(DebugUtil::getSystemInfo()), Contains("BattleVersion       ：7"));
    const auto extended = reportLines(DebugUtil::getExtendSystemInfo());
    EXPECT_EQ(extended[1], "support  ETC2_RGBA8      ：True");
    EXPECT_EQ(extended[3], "support  ASTC_RGB_6x6      ：False");
    EXPECT_THAT(extended, Contains("codeVersion       ：3.4"));
    EXPECT_THAT(extended, Contains("verionName         ：1.0"));
}

}  // namespace
}  // namespace ovix::extras

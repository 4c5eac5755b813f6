#include "extras/debug/game_init_param.h"

#include <gtest/gtest.h>

#include "base/json.h"
#include "extras/types.h"

namespace ovix::extras {
namespace {

TEST(GameInitParam, ReadsAsAuthoredAndShowsTheTestLoginOnlyOnTheTestChannel) {
    registerTypes();
    const auto test = base::fromJson<GameInitParam>(
        R"({"platform":"Test","startType":"DirStart","release":true,"testLoginCND":"Dir_2"})");
    EXPECT_EQ(test.startType, StartType::DirStart);
    EXPECT_TRUE(test.release);
    EXPECT_EQ(test.testLoginCND, TestLoginCND::Dir_2);
    EXPECT_TRUE(test.showTestLogin());

    for (const auto platform : {Platform::PlatformEnum::Android_Tavrel, Platform::PlatformEnum::iOS_Tavreltestflight}) {
        GameInitParam param;
        param.platform = platform;
        EXPECT_FALSE(param.showTestLogin()) << Platform::toText(platform);
    }
    EXPECT_TRUE(GameInitParam{}.showTestLogin());
}

}  // namespace
}  // namespace ovix::extras

#include "common/config/game_cfg.h"
#include "launcher/boot/game_orig_set_parser.h"
#include "launcher/types.h"
#include "support/host_test.h"

namespace {

using Game::GameOrigSetParser;
using ovix::common::GameCfg;

struct Boot : support::HostTest {
    Boot() { ovix::launcher::registerTypes(); }
};

TEST_F(Boot, TheBuildFileSetsEveryValueAndOnlyOneMeansOffline) {
    struct Case {
        const char* text;
        bool sdk, offline;
        int fullPack;
        std::string video;
    };
    for (const Case& c : {
             Case{R"({"enable_sdk": -1, "offline": 2, "full_pack": 1, "video_url": "v"})", true, false, 1, "v"},
             Case{"\xEF\xBB\xBF"
                  R"({"enable_sdk": 0, "offline": 1})",
                  false, true, 0, ""},
             Case{R"({"unknown": 3})", false, false, 0, ""},
         }) {
        GameCfg::GLOBAL_VIDEO_URL = "default";
        GameOrigSetParser::parseCfg(c.text);
        EXPECT_EQ(GameCfg::isEnableSDK, c.sdk) << c.text;
        EXPECT_EQ(GameCfg::useOfflineRes, c.offline) << c.text;
        EXPECT_EQ(GameCfg::full_pack, c.fullPack) << c.text;
        EXPECT_EQ(GameCfg::GLOBAL_VIDEO_URL, c.video) << c.text;
    }
}

TEST_F(Boot, AnUnreadableBuildFileKeepsTheDefaults) {
    for (const char* text : {"", "not json"}) {
        GameCfg::isEnableSDK = true;
        GameCfg::GLOBAL_VIDEO_URL = "default";
        GameOrigSetParser::parseCfg(text);
        EXPECT_TRUE(GameCfg::isEnableSDK) << text;
        EXPECT_EQ(GameCfg::GLOBAL_VIDEO_URL, "default") << text;
    }
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_THAT(errors().front(), testing::StartsWith("parse gameset info exception"));
}

}  // namespace

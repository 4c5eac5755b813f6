/*
 * Checks the steps that run before the game itself: reading the build settings, choosing a channel
 * and settling the content address. The results land in static GameCfg members that outlast a
 * single call, so the tests plant a value first and then see whether it is replaced, emptied or
 * kept. The longer steps finish over several frames, which runUntil() drives.
 */
#include "common/config/game_cfg.h"
#include "common/config/global_game_config.h"
#include "host/app/application.h"
#include "host/app/routine.h"
#include "launcher/boot/game_entrance.h"
#include "launcher/boot/game_orig_set_parser.h"
#include "launcher/channel/platform_mgr.h"
#include "launcher/types.h"
#include "support/host_test.h"

namespace {

using Game::GameEntrance;
using Game::GameOrigSetParser;
using ovix::common::GameCfg;
using testing::Contains;
using testing::HasSubstr;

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
    // For the SDK switch -1 counts as on, but for offline 2 does not. Keys that the text leaves
    // out are reset: the last case expects offline to be false although the case before it set it
    // to true.
    for (const Case& c : {
             Case{R"({"enable_sdk": -1, "offline": 2, "full_pack": 1, "video_url": "v"})", true, false, 1, "v"},
             Case{"\xEF\xBB\xBF"
                  R"({"enable_sdk": 0, "offline": 1})",
                  false, true, 0, ""},
             Case{R"({"unknown": 3})", false, false, 0, ""},
         }) {
        // Planted anew for each case, so that an empty address proves that the parser cleared it.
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
        // Text that cannot be parsed must leave both values alone, whereas readable text without
        // these keys would reset them.
        GameCfg::isEnableSDK = true;
        GameCfg::GLOBAL_VIDEO_URL = "default";
        GameOrigSetParser::parseCfg(text);
        EXPECT_TRUE(GameCfg::isEnableSDK) << text;
        EXPECT_EQ(GameCfg::GLOBAL_VIDEO_URL, "default") << text;
    }
    // One error for each text: the empty one is reported as well.
    EXPECT_EQ(errors().size(), 2u);
    EXPECT_THAT(errors().front(), testing::StartsWith("parse gameset info exception"));
}

TEST_F(Boot, WithoutTheChannelFileTheBuiltInTestChannelStarts) {
    GameCfg::InitCfg();
    // Both members get a leftover value, so the empty strings expected below must come from the
    // built-in text being applied.
    GameCfg::channel = GameCfg::appver = "left over";
    const host::Routine read = host::startRoutine(GameEntrance::initPlatformInfo());
    ASSERT_TRUE(runUntil([&] { return read.isDone(); }));
    const auto lines = errors();
    // The first error reports the failed load, the second names the file's path and says that the
    // built-in text is used.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_THAT(lines[0], testing::StartsWith("加载本地文件 错误："));
    EXPECT_THAT(lines[1],
                testing::StartsWith("读取渠道cfg错误 " + (streamingFolder() / "PlatformCfg.txt").string() + "  "));
    EXPECT_THAT(lines[1], testing::EndsWith("。使用Test内容"));
    const Platform::PlatformMgr& platform = *Platform::PlatformMgr::me();
    EXPECT_EQ(platform.platformEnum, Platform::PlatformEnum::Test);
    EXPECT_TRUE(platform.CurPlatform) << "its channel is made";
    EXPECT_EQ(GameCfg::ptTag, "pt82");
    EXPECT_FALSE(GameCfg::serverAddr.empty());
    // What the built-in text does not name is emptied, and the language keeps its default.
    EXPECT_EQ(GameCfg::channel, "");
    EXPECT_EQ(GameCfg::appver, "");
    EXPECT_EQ(GameCfg::serverSpareAddr, "");
    EXPECT_EQ(GameCfg::language, "cn");
}

TEST_F(Boot, TheDevelopmentContentAddressReplacesTheRepliedOne) {
    host::application().isEditor = true;  // Nothing is fetched in the editor's run mode.
    auto& debug = Game::GlobalGameConfig::debugHotCfg();
    // With this switch on, the debug address must win over the one passed to initResourceSystem().
    debug.useDebugRes = true;
    debug.debug_hotres_url = "http://127.0.0.1:1/debug";
    // Set so that the log line below can show the flag next to the address.
    GameCfg::isAudit = true;
    bool started = false;
    GameEntrance::initResourceSystem("http://127.0.0.1:1/content", [&] { started = true; });
    // The callback writes to a local variable, so the test waits for it before going on.
    ASSERT_TRUE(runUntil([&] { return started; }));
    EXPECT_THAT(infos(), Contains("down url:http://127.0.0.1:1/debug audit:True"));
    // The address passed in must not appear in any information line, not just be missing from the
    // one above.
    EXPECT_THAT(infos(), testing::Not(Contains(HasSubstr("/content"))));
}

}  // namespace

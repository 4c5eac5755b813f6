#include "common/config/game_cfg.h"
#include "host/app/input.h"
#include "host/device/application_java.h"
#include "launcher/channel/channel_editions.h"
#include "launcher/channel/platform_mgr.h"
#include "launcher/types.h"
#include "support/host_test.h"

namespace {

using namespace Platform;
using ovix::common::GameCfg;
using testing::ElementsAre;
using testing::HasSubstr;

struct ChannelManager : support::HostTest {
    ChannelManager() {
        ovix::launcher::registerTypes();
        host::device::installApplicationJavaSide();
    }
    PlatformMgr& mgr() { return *PlatformMgr::me(); }
};

TEST_F(ChannelManager, TheStartUpFileNamesTheChannelAndFillsTheConfiguration) {
    mgr().parseCfg(R"({"platform": "Android_Zellu", "server": "http://v", "serverSpare": "http://s", "pt": "pt9",
                      "cdn": "http://c", "channel": "ch", "branch": "2", "appver": "1.2", "language": "en",
                      "galog_server": "http://ga", "sdk_name": "sdk", "extra": 1})");
    EXPECT_EQ(mgr().platformEnum, PlatformEnum::Android_Zellu);
    EXPECT_EQ(mgr().serverAddr, "http://v");
    EXPECT_EQ(mgr().appver(), "1.2");
    EXPECT_EQ(GameCfg::appver, "1.2");
    EXPECT_EQ(GameCfg::serverSpareAddr, "http://s");
    EXPECT_EQ(GameCfg::ptTag, "pt9");
    EXPECT_EQ(GameCfg::branch, "2");
    EXPECT_EQ(GameCfg::language, "en");
    EXPECT_EQ(GameCfg::galog_server, "http://ga");

    mgr().PlatformInit();
    ASSERT_TRUE(mgr().CurPlatform);
    EXPECT_EQ(mgr().PlatformName(), "Zellu");
    EXPECT_THAT(infos(), ElementsAre("当前渠道：Android_Zellu"));
}

TEST_F(ChannelManager, ABadStartUpFileIsLoggedAndKeepsTheTestChannel) {
    struct Case {
        const char* content;
        const char* language;
        bool fails;
        PlatformEnum platform;
    };
    for (const Case& each : {
             Case{R"({"platform": "android_zellu", "language": "en"})", "cn", true, PlatformEnum::Test},
             Case{R"({"language": "en"})", "cn", true, PlatformEnum::Test},
             Case{"", "cn", true, PlatformEnum::Test},
             Case{"{\"platform\": ", "cn", true, PlatformEnum::Test},
             Case{R"({"platform": "Test", "language": ""})", "cn", false, PlatformEnum::Test},
             Case{R"({"platform": "8", "language": "tc"})", "tc", false, PlatformEnum::Android_Zellu},
         }) {
        GameCfg::language = "cn";
        mgr().platformEnum = PlatformEnum::Test;
        clearLog();
        mgr().parseCfg(each.content);
        EXPECT_EQ(GameCfg::language, each.language) << each.content;
        EXPECT_EQ(mgr().platformEnum, each.platform) << each.content;
        EXPECT_EQ(errors().size(), each.fails ? 1u : 0u) << each.content;
        if (each.fails) {
            EXPECT_THAT(errors(), ElementsAre(HasSubstr("parse platform info exception")));
        }
    }
}

TEST_F(ChannelManager, AMemberWithoutAClassLeavesNoChannel) {
    mgr().platformEnum = PlatformEnum::Android_Quenby;
    mgr().PlatformInit();
    EXPECT_FALSE(mgr().CurPlatform);
    EXPECT_THAT(errors(), ElementsAre("没有找到类型Platform_Android_Quenby对应的PlatformClass"));
    EXPECT_THAT(infos(), ElementsAre("当前渠道：Android_Quenby"));
    mgr().Login();
    mgr().UpgradeRoleInfo("1", "s", "r", "n", "2", "3");
    mgr().SDKExit();
    EXPECT_EQ(mgr().PlatformName(), std::nullopt);
    EXPECT_EQ(mgr().moreInfoJson(), std::nullopt);
    EXPECT_TRUE(host::device::javaRuntime().calls().empty());
}

TEST_F(ChannelManager, AChannelWhoseInitThrowsIsKeptAndTheLineStillComes) {
    host::device::javaRuntime().removeClass(host::device::playerClass);
    mgr().platformEnum = PlatformEnum::Android_Drumm;
    mgr().PlatformInit();
    EXPECT_TRUE(mgr().CurPlatform);
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("ClassNotFoundException"), HasSubstr("JavaError")));
    EXPECT_THAT(infos(), ElementsAre("当前渠道：Android_Drumm"));
}

TEST_F(ChannelManager, JavaMessagesReachEveryListenerInOrderAndKeepAccountsOutOfTheLog) {
    std::vector<std::string> heard;
    const PlatformMgr::EventCallback first([&heard](const std::string& text) {
        heard.push_back("first " + text);
        throw base::Error("listener failed");
    });
    const PlatformMgr::EventCallback second([&heard](const std::string& text) { heard.push_back("second " + text); });
    mgr().RegisterEvent(Events::onLoginSuccess, first);
    mgr().RegisterEvent(Events::onLoginSuccess, second);
    mgr().RegisterEvent("Platform.Events.TokenInvalid", second);
    mgr().RegisterEvent("Platform.Events.onTokenInvalid", first);

    host::device::sendChannelMessage("onLoginSuccess", R"({"token": "s3cret"})");
    host::device::sendChannelMessage("onTokenInvalid", "t");
    host::device::sendChannelMessage("onLogout", "bye");
    host::device::sendChannelMessage("log", "from java");
    runFrames();

    EXPECT_THAT(heard, ElementsAre(R"(first {"token": "s3cret"})", R"(second {"token": "s3cret"})", "second t"));
    EXPECT_THAT(warnings(), ElementsAre("渠道回调Platform.Events.onLoginSuccess, 参数***",
                                        "渠道回调Platform.Events.TokenInvalid, 参数t",
                                        "渠道回调Platform.Events.onLogout, 参数bye"));
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("listener failed")));
    EXPECT_THAT(infos(), ElementsAre("from java"));
    for (const std::string& line : logLines()) EXPECT_THAT(line, testing::Not(HasSubstr("s3cret")));
}

TEST_F(ChannelManager, UnregisteringRemovesTheLastRegistrationAndThenTheEntry) {
    int calls = 0;
    const PlatformMgr::EventCallback count([&calls](const std::string&) { ++calls; });
    mgr().UnregisterEvent(Events::onLogout, count);
    EXPECT_THAT(warnings(), ElementsAre("Platform.Events.onLogout is not contained!"));

    mgr().RegisterEvent(Events::onLogout, count);
    mgr().RegisterEvent(Events::onLogout, count);
    mgr().UnregisterEvent(Events::onLogout, count);
    mgr().onLogout("a");
    EXPECT_EQ(calls, 1);
    mgr().UnregisterEvent(Events::onLogout, count);
    clearLog();
    mgr().UnregisterEvent(Events::onLogout, count);
    EXPECT_THAT(warnings(), ElementsAre("Platform.Events.onLogout is not contained!")) << "the entry went";

    mgr().RegisterEvent(Events::onLogout, count);
    mgr().ClearEvent();
    mgr().onLogout("b");
    EXPECT_EQ(calls, 1);
}

TEST_F(ChannelManager, TheBackKeyAsksTheChannelForItsExit) {
    struct Counting : QuietEdition {
        Counting() : QuietEdition({"Test", "", "", ""}) {}
        int exits = 0;
        bool SDKExit() override { return ++exits > 0; }
    };
    const auto channel = std::make_shared<Counting>();
    mgr().CurPlatform = channel;
    runFrames();
    host::input().press(host::Key::Escape);
    runFrames(2);
    EXPECT_EQ(channel->exits, 1);
}

}  // namespace

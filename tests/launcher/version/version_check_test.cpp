/*
 * Tests the version check that runs before the download: how the query is built, how a reply is
 * turned into an outcome, and how failed attempts lead to the spare address and then to a dialog.
 * The fixture opens the loading screen and collects the answers of the check. Most server tests
 * set the addresses in GameCfg, call check(), and then compare the answers, the dialog and the
 * request counts. After a click on retry, settle() waits for the next result.
 */
#include <filesystem>

#include "base/files.h"
#include "common/config/game_cfg.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/assets/asset_folder.h"
#include "launcher/screens/game_entrance_confirm_panel.h"
#include "launcher/screens/loading_inner_panel.h"
#include "launcher/screens/local_language_cfg.h"
#include "launcher/version/game_version_reader_help.h"
#include "launcher/version/http_request_helper.h"
#include "launcher/version/patch_update_helper.h"
#include "support/host_test.h"
#include "support/http_server.h"
#include "support/launcher/launcher_device.h"

namespace {

using namespace Game;
using ovix::common::GameCfg;
using testing::ElementsAre;
using testing::HasSubstr;

struct VersionCheck : support::HostTest {
    VersionCheck() {
        support::installLauncher(*this);
        GameCfg::InitCfg();
        GameCfg::localLanguageMaps = host::builtinResources().load<LocalLanguageCfg>("LocalLangcfg")->getLangMaps("cn");
        // The check writes its status to this screen, and setting a text without an open screen
        // throws.
        LoadingInnerPanel::Instance().init();
    }

    /// Starts the check and runs frames of a tenth of a second until it calls back or a dialog opens.
    void check() {
        PatchUpdateHelper::initUpdateUrl(
            [this](const std::string& url, bool audit) { answered.emplace_back(url, audit); });
        settle();
    }
    void settle() {
        // Returns at once if an answer is stored or a dialog is open, so the previous dialog must
        // be gone before another wait. A failed assertion here leaves only this method, not the
        // calling test.
        ASSERT_TRUE(runUntil([&] { return !answered.empty() || dialogShown(); }, 0.1));
    }
    static bool dialogShown() {
        const auto& view = GameEntranceConfirmPanel::me().view();
        return view && view->gRoot->onStage();
    }

    int requestsTo(const support::HttpServer& server) const {
        return static_cast<int>(server.requests("/version").size());
    }

    std::vector<std::pair<std::string, bool>> answered;
};

TEST_F(VersionCheck, TheQueryCarriesTheCommonParametersEscapedInOrder) {
    GameCfg::ptTag = "pt82";
    GameCfg::channel = "a b&é";
    GameCfg::appver = "1.0";
    // The extra 500 ms are a half second, which rounds to the even 1700000000.
    host::clock().setNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(1700000000500)));
    // The line end is part of the version as read, so it reaches the query as %0a.
    base::writeFile(streamingFolder() / "PackagedFiles/MainPackage.version", "v1\n");
    GameVersionReaderHelp::initialGameVersion();

    HttpRequestHelper::Parameters para;
    // A space becomes a plus sign, and other escaped characters become lower-case hex of their
    // UTF-8 bytes, so é gives %c3%a9.
    EXPECT_EQ(HttpRequestHelper::fillCommonProtoData("version", para, false, false),
              "/version?pt=pt82&channel=a+b%26%c3%a9&time=1700000000&version=1.0&gversion=v1%0a&");

    // Absent values go out empty, a caller's entries keep their place, and a common one takes the new value.
    GameCfg::channel.clear();
    GameCfg::appver.clear();
    // The caller's pt holds an old value: it is replaced by pt82 but stays in second place, behind
    // zone.
    HttpRequestHelper::Parameters own{{"zone", "1"}, {"pt", "old"}};
    EXPECT_EQ(HttpRequestHelper::fillCommonProtoData("version", own, false, true),
              "/version?zone=1&pt=pt82&channel=&time=1700000000&version=&gversion=v1%0a&");
    // Only ~ * - . and _ come through unchanged from this list.
    EXPECT_EQ(HttpRequestHelper::escape("@&;:<>=?\"'/\\!#%+$,{}|^[]`~*-._"),
              "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60~*-._");
}

TEST_F(VersionCheck, AnApplicationPackageMayShipNoVersionFile) {
    GameVersionReaderHelp::initialGameVersion();
    EXPECT_EQ(GameVersionReaderHelp::ResVrsion(), "");
    EXPECT_THAT(logLines(), testing::Each(testing::Not(HasSubstr("Error")))) << "shipping none is normal";

    // One that is there and cannot be read is still reported.
    std::filesystem::create_directories(streamingFolder() / "PackagedFiles/MainPackage.version");
    GameVersionReaderHelp::initialGameVersion();
    EXPECT_EQ(GameVersionReaderHelp::ResVrsion(), "");
    EXPECT_THAT(infos(), testing::Contains(HasSubstr("PackagedFiles/MainPackage.version Error : ")));
}

TEST_F(VersionCheck, TimeStampsRoundHalvesToEven) {
    host::clock().setNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(2500)));
    // With true the result is in seconds: 2.5 gives 2 and 3.5 gives 4, where rounding halves up
    // would give 3 for the first. With false the milliseconds come back unrounded.
    EXPECT_EQ(HttpRequestHelper::GetTimeStamp(true), 2);
    host::clock().setNow(std::chrono::system_clock::time_point(std::chrono::milliseconds(3500)));
    EXPECT_EQ(HttpRequestHelper::GetTimeStamp(true), 4);
    EXPECT_EQ(HttpRequestHelper::GetTimeStamp(false), 3500);
}

TEST_F(VersionCheck, RepliesGiveTheirOutcomes) {
    struct Case {
        int code;
        std::string text;
        int outcome;
        std::string url;
        bool audit;
    };
    // Code 1 means that a reply arrived. It then needs status 1 and a data object to give 1, or 99
    // when an update is forced; an empty data object is enough and leaves the address empty. A
    // reply that lacks either or is not JSON gives -3, and an empty text gives -2. Another code,
    // such as 2, is passed on as it is.
    for (const Case& c : {
             Case{1, R"({"status": 1, "data": {"url": "http://c", "audit": true}})", 1, "http://c", true},
             Case{1, R"({"status": 1, "data": {"url": "http://c", "forceUpdate": true}})", 99, "http://c", false},
             Case{1, R"({"status": 1, "data": {}})", 1, "", false},
             Case{1, R"({"status": 1})", -3, "", false},
             Case{1, R"({"status": 0, "data": {"url": "http://c"}})", -3, "", false},
             Case{1, "not json", -3, "", false},
             Case{1, "", -2, "", false},
             Case{2, "error:refused", 2, "", false},
         }) {
        // These start values match no row of the table, so a callback that never runs fails the
        // test.
        int outcome = 0;
        std::string url = "unset";
        bool audit = false;
        PatchUpdateHelper::onReply(c.code, c.text, [&](int code, const std::string& address, bool isAudit) {
            outcome = code;
            url = address;
            audit = isAudit;
        });
        EXPECT_EQ(outcome, c.outcome) << c.text;
        EXPECT_EQ(url, c.url) << c.text;
        EXPECT_EQ(audit, c.audit) << c.text;
    }
}

TEST_F(VersionCheck, AGoodReplyMovesOnlyTheAddressesThatItNames) {
    GameCfg::serverAddr = "http://a";
    GameCfg::serverSpareAddr = "http://b";
    GameCfg::ptTag = "pt1";
    // The login field is empty and so keeps the old address, while login2 and pt replace theirs.
    PatchUpdateHelper::onReply(1, R"({"status": 1, "data": {"login": "", "login2": "http://s", "pt": "pt2"}})",
                               [](int, const std::string&, bool) {});
    EXPECT_EQ(GameCfg::serverAddr, "http://a");
    EXPECT_EQ(GameCfg::serverSpareAddr, "http://s");
    EXPECT_EQ(GameCfg::ptTag, "pt2");
}

TEST_F(VersionCheck, FailedAttemptsGoToTheSpareAddressThenAskTheUser) {
    support::HttpServer server, spare;
    server.reply("/version", {.status = 500});
    spare.reply("/version", {.status = 500});
    GameCfg::serverAddr = server.url();
    GameCfg::serverSpareAddr = spare.url();

    const double began = host::clock().preciseTime();
    check();
    EXPECT_TRUE(answered.empty());
    // The first cycle makes four attempts at the main address before three at the spare one, seven
    // in all.
    EXPECT_EQ(requestsTo(server), 4);
    EXPECT_EQ(requestsTo(spare), 3);
    // Seven attempts have six pauses between them, hence at least six seconds.
    EXPECT_GE(host::clock().preciseTime() - began, 6) << "a second of game time between attempts";
    // Each attempt says so on the screen and to the analytics; all but the last of the cycle log their failure.
    EXPECT_EQ(std::ranges::count(infos(), "打点，打点类型：enterData 打点参数1：4"), 7);
    EXPECT_EQ(std::ranges::count(errors(), "start get update url failed:3"), 6);
    EXPECT_THAT(LoadingInnerPanel::Instance().view()->txtInfo->text(),
                testing::StartsWith(GameCfg::getLocalLang("verify_clientver").value_or("?")));
    auto& dialog = GameEntranceConfirmPanel::me();
    ASSERT_TRUE(dialog.view());
    EXPECT_EQ(dialog.view()->pageType->selectedIndex(), 4);

    // A retry from the dialog is a cycle of three and three.
    server.clearRequests();
    spare.clearRequests();
    dialog.view()->btnConfirm->dispatchClick();
    // The click must hide the dialog at once, or settle() would take the old dialog for a new
    // result.
    EXPECT_FALSE(dialogShown());
    settle();
    EXPECT_EQ(requestsTo(server), 3);
    EXPECT_EQ(requestsTo(spare), 3);

    // Then a good reply ends it.
    server.reply("/version", {.body = R"({"status": 1, "data": {"url": "http://content"}})"});
    GameEntranceConfirmPanel::me().view()->btnConfirm->dispatchClick();
    settle();
    // The reply has no audit field, which counts as false.
    EXPECT_THAT(answered, ElementsAre(std::pair<std::string, bool>("http://content", false)));
    // Success resets the attempt counter, so a later check starts from the beginning.
    EXPECT_EQ(PatchUpdateHelper::GetUpdateCount(), 0);
}

TEST_F(VersionCheck, CancelInTheDialogQuits) {
    // Nothing is expected to listen on this local port, so the attempts fail and the check ends in
    // the dialog.
    GameCfg::serverAddr = "http://127.0.0.1:1";
    check();
    ASSERT_TRUE(dialogShown());
    GameEntranceConfirmPanel::me().view()->btnCancel->dispatchClick();
    EXPECT_EQ(host::application().exitCode, 0);
}

TEST_F(VersionCheck, AForcedUpdateStopsInADialogThatStays) {
    support::HttpServer server;
    server.reply("/version", {.body = R"({"status": 1, "data": {"url": "http://store", "forceUpdate": true}})"});
    GameCfg::serverAddr = server.url();
    check();
    auto& dialog = GameEntranceConfirmPanel::me();
    ASSERT_TRUE(dialog.view());
    EXPECT_EQ(dialog.view()->pageType->selectedIndex(), 3);
    EXPECT_EQ(dialog.view()->confirmType->selectedIndex(), 1);
    dialog.view()->btnConfirm->dispatchClick();
    // Three seconds of game time are enough for a wrongly scheduled retry to reach the server; the
    // request count below must still be 1.
    runFrames(30, 0.1);
    EXPECT_TRUE(dialogShown());
    EXPECT_TRUE(answered.empty());
    // The click sends the user to the address from the reply, which is not handed to the callback.
    EXPECT_THAT(infos(), testing::Contains("跳转到应用商店:http://store"));
    EXPECT_EQ(requestsTo(server), 1);
}

TEST_F(VersionCheck, TheEditorAnswersAtOnceWithoutARequest) {
    host::application().isEditor = true;
    PatchUpdateHelper::initUpdateUrl([this](const std::string& url, bool audit) { answered.emplace_back(url, audit); });
    // No frames have run, so the callback must have come from inside the call itself.
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0].first, PatchUpdateHelper::defUpdateUrl);
}

}  // namespace

/*
 * Drives the aggregator channel adapters against the host's simulated SDK and checks three
 * records: the calls the SDK received, the log, and the events passed on to the hot-update side.
 * The fixture fills the ISDKAdapter slots with lambdas that write into two lists. SDK answers are
 * delivered while frames run, so a test calls the adapter or raises an SDK event, advances frames
 * and then compares. The last test covers a variant that leaves this SDK alone and gets its events
 * as messages to a named scene object.
 */
#include "base/json.h"
#include "common/bridge/game_callbacks.h"
#include "host/app/application.h"
#include "host/device/aggregator_sdk.h"
#include "launcher/channel/platform_android_agg.h"
#include "launcher/types.h"
#include "support/host_test.h"

namespace {

using namespace Platform;
using host::device::aggregatorSdk;
using HotBridge::ISDKAdapter;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct AggregatorAdapter : support::HostTest {
    AggregatorAdapter() {
        ovix::launcher::registerTypes();
        ISDKAdapter::bindSceneObject = [this](host::Ref<host::SceneObject> object) { bound.push_back(object); };
        ISDKAdapter::LoginSuccess = [this](const std::string& text) { heard.push_back("login " + text); };
        ISDKAdapter::LoginFailed = [this](const std::string& text) { heard.push_back("failed " + text); };
        ISDKAdapter::SwichAccount = [this](const std::string& text) { heard.push_back("switch " + text); };
        ISDKAdapter::LogoutSuccess = [this] { heard.emplace_back("logout"); };
        ISDKAdapter::OpenExitDialog = [this] { heard.emplace_back("own dialog"); };
    }

    std::vector<host::Ref<host::SceneObject>> bound;
    // One line for each event in order of arrival: a short word for the slot, then a space and the
    // text where the slot has one. The tests compare the order as well as the content.
    std::vector<std::string> heard;
};

// Login() before the init answer has arrived starts a second init and keeps the login for later.
// The first success carries out that login, and the second one finds nothing waiting, so two inits
// lead to one login.
TEST_F(AggregatorAdapter, ALoginRightAfterInitInitialisesTwiceAndLogsInOnce) {
    const auto agg = Platform_Android_Agg::GetPlatform();
    agg->Init();
    agg->Login();
    runFrames(3);

    EXPECT_THAT(aggregatorSdk().calls(), ElementsAre("init", "init", "login"));
    EXPECT_THAT(infos(), ElementsAre(HasSubstr("打点"), "agg init success....", "call login in InitSuccess....",
                                     "agg init success...."));
    ASSERT_EQ(heard.size(), 1u);
    // Cuts off "login ", six characters, to leave the account's JSON text.
    const auto account = base::fromJson<host::device::AggAccount>(heard[0].substr(6));
    EXPECT_EQ(account.uid, "10001");
    EXPECT_EQ(account.token, "host-token");
    EXPECT_THAT(bound, ElementsAre(Platform_Android_Agg::sceneObject()));
    EXPECT_TRUE(agg->login_Flag);
}

TEST_F(AggregatorAdapter, AFailedInitIsRetriedByTheNextLogin) {
    const auto agg = Platform_Android_Agg::GetPlatform();
    aggregatorSdk().answers.initSucceeds = false;
    agg->Init();
    runFrames();
    // A failure without a message must be handled too; its log line simply ends after the dots.
    aggregatorSdk().raiseInitFailed(std::nullopt);
    runFrames();
    EXPECT_THAT(infos(), testing::Contains("agg init onInitFailed....init refused"));
    EXPECT_THAT(infos(), testing::Contains("agg init onInitFailed...."));
    EXPECT_FALSE(agg->init_success_Flag);

    aggregatorSdk().answers.initSucceeds = true;
    // The flag is still unset after the failure, so Login() first sends another init and logs in
    // once that succeeds.
    agg->Login();
    runFrames(2);
    EXPECT_THAT(aggregatorSdk().calls(), ElementsAre("init", "init", "login"));
}

// Without a stored role, Logout() reports success itself and the SDK is not called. Once
// CraerRole() has stored one, the request goes to the SDK and the event comes back with a later
// frame. Each of the two calls gives one "logout".
TEST_F(AggregatorAdapter, LogoutAsksTheSdkOnlyOnceARoleIsStored) {
    const auto agg = Platform_Android_Agg::GetPlatform();
    agg->Init();
    agg->Logout();
    EXPECT_THAT(heard, ElementsAre("logout"));
    EXPECT_THAT(aggregatorSdk().calls(), ElementsAre("init"));

    // Malformed text throws before anything is stored, so the adapter still has no role
    // afterwards.
    EXPECT_THROW(agg->SetRoleInfo("{not json"), base::FormatError);
    EXPECT_FALSE(agg->role);
    // Entering the game without a role is allowed and reaches the SDK as null.
    agg->EnterGame();
    // The key "unknown" matches no field of the role and is ignored.
    agg->CraerRole(R"({"gameRoleID": "r1", "serverName": "s", "vipLevel": "3", "unknown": "x"})");
    agg->EnterKeFuCenter();
    agg->Logout();
    runFrames();
    EXPECT_EQ(agg->role->vipLevel, "3");
    EXPECT_THAT(aggregatorSdk().calls(),
                ElementsAre("init", "enterGame:null", "createRole:r1", "serviceCentre:r1", "logout"));
    EXPECT_THAT(heard, ElementsAre("logout", "logout"));
}

TEST_F(AggregatorAdapter, AFailedLoginPassesTheSdkTextWithItsBraces) {
    const auto agg = Platform_Android_Agg::GetPlatform();
    agg->Init();
    // The text looks like a format string with a stray brace. It has to reach the log and the slot
    // as it is, since formatting it would change or reject it. The 3 shows up in neither.
    aggregatorSdk().raiseLoginFailed({3, "bad {0} token}"});
    runFrames();
    EXPECT_THAT(errors(), ElementsAre("login failed:bad {0} token}"));
    EXPECT_THAT(heard, ElementsAre("failed bad {0} token}"));
}

TEST_F(AggregatorAdapter, TheExitGoesToTheChannelsOwnDialogWhenItHasOne) {
    const auto agg = Platform_Android_Agg::GetPlatform();
    agg->Init();
    // False means the channel has no dialog, so the adapter asks the game to open its own. True
    // means the SDK shows one and the slot stays quiet.
    EXPECT_FALSE(agg->OpenExitDialog());
    EXPECT_THAT(heard, ElementsAre("own dialog"));

    aggregatorSdk().channelHasExitDialog = true;
    EXPECT_TRUE(agg->OpenExitDialog());
    EXPECT_THAT(heard, ElementsAre("own dialog"));
    // Opening the dialog does not end the application yet; that happens when the SDK's exit event
    // arrives in a later frame.
    EXPECT_FALSE(host::application().exitCode);
    runFrames(2);
    EXPECT_EQ(host::application().exitCode, 0) << "the exit event quits";
}

TEST_F(AggregatorAdapter, OneAdapterOutlivesItsSceneObject) {
    const auto agg = Platform_Android_Agg::GetPlatform();
    EXPECT_EQ(Platform_Android_Agg::GetPlatform(), agg);
    EXPECT_EQ(host::SceneObject::find("Platform_Android_Agg"), Platform_Android_Agg::sceneObject());

    // The shared adapter must go on passing events to the slots when its scene object is gone,
    // here the account switch raised afterwards.
    host::destroyImmediately(Platform_Android_Agg::sceneObject());
    runFrames();
    agg->Init();
    aggregatorSdk().raiseSwitchAccount({"2", "b", "t2", ""});
    runFrames();
    EXPECT_THAT(heard, ElementsAre(HasSubstr(R"("uid":"2")")));
}

TEST_F(AggregatorAdapter, TheVariantTakesItsEventsAsMessagesToItsObject) {
    const auto hw = Platform_Android_AggHW::GetPlatform();
    hw->Init();
    // No init answer has come yet, so the login is put off and carried out when OnInitSuccess
    // arrives.
    hw->Login();
    hw->CraerRole(R"({"gameRoleID": "r1"})");
    // Reports nothing by itself: the first event heard is the exit dialog below, and "logout"
    // comes only with the OnLogOut message.
    hw->Logout();
    EXPECT_FALSE(hw->OpenExitDialog());

    // The object's name and the method names are the contract with the sender, so renaming either
    // would cut the events off. The userId of the login message reappears as uid in the text
    // passed on.
    host::sendMessage("Platform_Android_Agg_HW", "OnInitSuccess", "");
    host::sendMessage("Platform_Android_Agg_HW", "OnLoginSuccess",
                      R"({"userId": "42", "userToken": "t", "userName": "n", "msg": ""})");
    host::sendMessage("Platform_Android_Agg_HW", "OnLogOut", "");
    runFrames();

    EXPECT_THAT(aggregatorSdk().calls(), IsEmpty());
    EXPECT_TRUE(hw->init_success_Flag);
    EXPECT_THAT(infos(), testing::IsSupersetOf({"AggLogout", "AggSdkListener  onInitSuccess", "agg init success....",
                                                "call login in InitSuccess...."}));
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0], "own dialog");
    EXPECT_THAT(heard[1], HasSubstr(R"("uid":"42")"));
    EXPECT_EQ(heard[2], "logout");
}

}  // namespace

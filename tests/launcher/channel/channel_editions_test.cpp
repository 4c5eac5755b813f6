/*
 * Checks the channel classes, which share the IPlatform interface but turn its calls into
 * different Java calls. A channel is made by class name or from its enum member, driven through
 * the interface, and compared with the Java calls recorded as text. The tests cover how arguments
 * are converted, what happens before a late start, which failures reach the caller, and the name
 * and identity each channel reports.
 */
#include "launcher/channel/channel_editions.h"
#include "base/enum_text.h"
#include "host/device/application_java.h"
#include "launcher/channel/platform_mgr.h"
#include "launcher/types.h"
#include "support/host_test.h"

namespace {

using namespace Platform;
using host::device::javaRuntime;
using testing::ElementsAre;
using testing::IsEmpty;

struct ChannelEditions : support::HostTest {
    ChannelEditions() {
        ovix::launcher::registerTypes();
        host::device::installApplicationJavaSide();
    }

    // Creates and initialises a channel. An unknown class name gives a null pointer, which is used
    // at once here, so callers must pass a known one.
    static std::shared_ptr<IPlatform> started(std::string_view className) {
        auto channel = createChannelClass(className);
        channel->Init();
        return channel;
    }

    // The text form quotes strings but not numbers, so 3400 and "3400" differ and a wrong argument
    // type shows up in the comparison.
    std::vector<std::string> javaCalls() const {
        std::vector<std::string> texts;
        for (const auto& call : javaRuntime().calls()) texts.push_back(call.toText());
        return texts;
    }
};

// The reports come in as texts. Zellu turns zone, level and the last value into numbers, Varoh
// keeps the last one as "3400", and Selka sends the same texts twice without the level. Drumm
// saves once for the three reports, and Korbu calls nothing.
TEST_F(ChannelEditions, RoleReportsPassNumbersAndTextsAsEachChannelWants) {
    struct Case {
        const char* className;
        std::vector<std::string> calls;
    };
    for (const Case& each : {
             Case{"Platform_Android_Zellu",
                  {R"(CreateRole(7, "s1", "r9", "Ann"))", R"(pushLevel(7, "s1", "r9", "Ann", 12, 3400))"}},
             Case{"Platform_Android_Varoh",
                  {R"(CreateRole(7, "s1", "r9", "Ann"))", R"(pushLevel(7, "s1", "r9", "Ann", 12, "3400"))"}},
             Case{"Platform_Android_Selka",
                  {R"(reportRoleInfo("r9", "0", "Ann", "7", "s1"))", R"(reportRoleInfo("r9", "0", "Ann", "7", "s1"))"}},
             Case{"Platform_Android_Drumm", {"Init()", "savePlayerInfo()"}},
             Case{"Platform_Android_Korbu", {}},
         }) {
        // Must come before started(), because Init() can call Java as well: Drumm's list begins
        // with its "Init()".
        javaRuntime().clearCalls();
        const auto channel = started(each.className);
        channel->CreateRoleInfo("7", "s1", "r9", "Ann");
        channel->UpgradeRoleInfo("7", "s1", "r9", "Ann", "12", "3400");
        channel->enterGame("7", "s1", "r9", "Ann");
        EXPECT_EQ(javaCalls(), each.calls) << each.className;
    }
    EXPECT_THAT(infos(), ElementsAre("platform enter game:7 s1 r9 Ann")) << "Varoh only logs the entry";
}

// Until LateInit() has run, calls to Tavrel are dropped without an error, even after Init(). The
// same Login() and UpgradeRoleInfo() go through afterwards.
TEST_F(ChannelEditions, TavrelWaitsForItsLateStartAndDropsBadNumbers) {
    const auto channel = started("Platform_Android_Tavrel");
    channel->Login();
    channel->UpgradeRoleInfo("7", "s1", "r9", "Ann", "12", "3400");
    EXPECT_THAT(javaCalls(), IsEmpty());

    channel->LateInit();
    channel->Login();
    channel->UpgradeRoleInfo("7", "s1", "r9", "Ann", "12", "3400");
    // "seven" is no number and 99999999999 is larger than a 32-bit int can hold (2147483647). Both
    // reports are dropped whole: no exception, no logged error and no Java call with a made-up
    // value.
    EXPECT_NO_THROW(channel->CreateRoleInfo("seven", "s1", "r9", "Ann"));
    EXPECT_NO_THROW(channel->UpgradeRoleInfo("7", "s1", "r9", "Ann", "99999999999", "1"));
    channel->UserCenter();
    channel->DrawCode();
    channel->ShiMingRenZheng();
    EXPECT_THAT(javaCalls(), ElementsAre("initSDK()", "Login()", R"(pushLevel(7, "s1", "r9", "Ann", 12, "3400"))",
                                         "CenterInfo()", "AnchorDraw()", "realName()"));
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(ChannelEditions, UnguardedCallsPassTheJavaFailureOnAndGuardedOnesDropIt) {
    javaRuntime().defineMethod(host::device::activityClass, "login",
                               [](auto) -> host::device::JavaValue { throw host::device::JavaError("store refused"); });
    javaRuntime().defineMethod(host::device::activityClass, "CreateRole",
                               [](auto) -> host::device::JavaValue { throw host::device::JavaError("store refused"); });
    // Drumm's login lets the Java error through to its caller, while Zellu's role report swallows
    // it. The "1" below is a valid number, so that report is not dropped for bad input before it
    // reaches Java.
    EXPECT_THROW(started("Platform_Android_Drumm")->Login(), host::device::JavaError);
    EXPECT_NO_THROW(started("Platform_Android_Zellu")->CreateRoleInfo("1", "s", "r", "n"));

    // Removed only now, because the two channels above were started while the class still existed.
    javaRuntime().removeClass(host::device::playerClass);
    const auto tavrel = createChannelClass("Platform_Android_Tavrel");
    EXPECT_NO_THROW(tavrel->LateInit()) << "its late start drops every failure";
    EXPECT_NO_THROW(tavrel->Login()) << "and then has no activity to call";
}

TEST_F(ChannelEditions, EveryMemberButOneHasItsClassAndItsIdentity) {
    struct Case {
        PlatformEnum member;
        const char* name;
        // The expected answer of SDKExit().
        bool exits;
        // Whether the channel should have an application identifier; the Android channels and the
        // test channel leave it empty.
        bool apple;
    };
    for (const Case& each :
         {Case{PlatformEnum::Test, "Test", false, false}, Case{PlatformEnum::iOS_Tavrel, "Tavrel", false, true},
          Case{PlatformEnum::Android_Tavrel, "Tavrel", false, false},
          Case{PlatformEnum::iOS_Tavreltestflight, "Tavrel", false, true},
          Case{PlatformEnum::Android_Varoh, "Varoh", true, false},
          Case{PlatformEnum::Android_Selka, "Selka", true, false},
          Case{PlatformEnum::Android_Drumm, "Drumm", true, false},
          Case{PlatformEnum::Android_Zellu, "Zellu", true, false},
          Case{PlatformEnum::Android_Korbu, "Korbu", false, false}}) {
        const auto channel = PlatformMgr::getIPlatform(each.member);
        // The channel is used right below, so a member without a class stops the test here and is
        // named in the message.
        ASSERT_TRUE(channel) << base::enumName(each.member);
        EXPECT_EQ(channel->PlatformName(), each.name);
        EXPECT_EQ(channel->SDKExit(), each.exits) << base::enumName(each.member);
        EXPECT_EQ(!channel->applicationIdentifier().empty(), each.apple);
        EXPECT_EQ(channel->moreInfoJson(), "");
    }
    // The test channel uses the same team as the iOS one. The two iOS editions share their name
    // but must differ in application identifier.
    EXPECT_EQ(createChannelClass("Platform_Test")->appleDeveloperTeamID(),
              createChannelClass("Platform_iOS_Tavrel")->appleDeveloperTeamID());
    EXPECT_NE(createChannelClass("Platform_iOS_Tavreltestflight")->applicationIdentifier(),
              createChannelClass("Platform_iOS_Tavrel")->applicationIdentifier());
    // A name without a class gives a null pointer and does not throw, so callers have to check the
    // result.
    EXPECT_FALSE(createChannelClass("Platform_Android_Quenby"));
    // No channel was initialised in this test, so any Java call would come from creating a channel
    // or asking for its identity.
    EXPECT_THAT(javaCalls(), IsEmpty()) << "asking who a channel is calls nothing";
}

}  // namespace

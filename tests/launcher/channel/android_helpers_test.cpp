/*
 * Checks the launcher's Android helpers against a simulated Java side whose answers a test can
 * change, including classes that are removed to force Java errors. Two helpers are components that
 * work once added to a scene object, the others are called as static functions. The tests look at
 * the log, at the recorded Java calls and at the flags on the simulated side.
 */
#include "launcher/channel/android_helpers.h"
#include "base/files.h"
#include "host/device/application_java.h"
#include "host/device/crash_reporter.h"
#include "launcher/boot/crash_report_mgr.h"
#include "launcher/types.h"
#include "support/host_test.h"

namespace {

using namespace Platform;
using host::device::javaRuntime;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct AndroidHelpers : support::HostTest {
    AndroidHelpers() {
        ovix::launcher::registerTypes();
        side = &host::device::installApplicationJavaSide();
    }
    // Set by the constructor to the installed Java side, which the fixture does not own; tests
    // change its answers before they add a component.
    host::device::ApplicationJavaSide* side = nullptr;
};

TEST_F(AndroidHelpers, TheNotchFitLogsWhatItFoundAndUsesTheNotchOnlyWhenThereIsOne) {
    for (const bool notch : {false, true}) {
        // Both the flag and the log are reset for each round, so a round sees its own effects
        // alone. The component works as soon as it is added, hence no frames here.
        side->hasNotch = notch;
        side->notchFullScreen = false;
        clearLog();
        host::SceneObject::create()->addComponent<TryNotchScreenFit>();
        EXPECT_THAT(infos(), ElementsAre(notch ? "isNotch： True" : "isNotch： False", "deviceInfo： host-phone"));
        EXPECT_EQ(side->notchFullScreen, notch);
    }
    // The missing class ends up as a logged error; nothing is thrown out of addComponent.
    javaRuntime().removeClass(host::device::notchScreenHelperClass);
    host::SceneObject::create()->addComponent<TryNotchScreenFit>();
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("TryNotchScreen Error ! java.lang.ClassNotFoundException")));
}

TEST_F(AndroidHelpers, TheCrashFixIsTriedOnceASecondUntilItHolds) {
    side->fixAttemptsBeforeSuccess = 3;
    host::SceneObject::create()->addComponent<TryToFixSomeEngineBug>();
    const auto tries = [] { return javaRuntime().callsTo("TryFix").size(); };
    runFrames();
    EXPECT_EQ(tries(), 1u);
    // Four frames of 0.25 seconds make one second, enough for exactly one more try.
    runFrames(4, 0.25);
    EXPECT_EQ(tries(), 2u) << "a second later";
    // Ten more seconds would allow ten tries, but the fourth one succeeds and the component stops
    // there.
    runFrames(40, 0.25);
    EXPECT_EQ(tries(), 4u) << "three failures and the success";
    EXPECT_THAT(infos(), ElementsAre("FixAndroidOCrash Suceecss"));
    EXPECT_TRUE(javaRuntime().callsTo("TryFix").at(0).arguments.at(0) == host::device::JavaValue(true));
}

TEST_F(AndroidHelpers, AMissingCrashFixLogsOnceASecond) {
    javaRuntime().removeClass(host::device::crashWorkaroundHelperClass);
    host::SceneObject::create()->addComponent<TryToFixSomeEngineBug>();
    runFrames();
    runFrames(40, 0.25);
    // One error at the start and one for each of the ten seconds give 11. The lower bound of 10
    // leaves room for a last try that falls just after the final frame.
    EXPECT_THAT(errors().size(), testing::AllOf(testing::Ge(10u), testing::Le(11u))) << "for ten seconds";
    EXPECT_THAT(errors().at(0), HasSubstr("FixAndroidOCrash Error ! host.device.JavaError: "));
}

// The first read creates the helper but fails when it needs the missing player class. The helper
// is kept all the same, so the next read goes straight to the file and "init" is not called again.
TEST_F(AndroidHelpers, PackagedFilesAreReadThroughTheHelperWhichStartsOnce) {
    base::writeFile(streamingFolder() / "PlatformCfg.txt", "{}");
    javaRuntime().removeClass(host::device::playerClass);
    EXPECT_THROW(StreamingAssetReader::readBytes("PlatformCfg.txt"), host::device::JavaError);
    EXPECT_FALSE(side->fileHelperInitialised);

    EXPECT_EQ(base::asText(*StreamingAssetReader::readBytes("PlatformCfg.txt")), "{}") << "the helper is kept";
    EXPECT_EQ(StreamingAssetReader::readBytes("none.txt"), std::nullopt);
    // Three reads were made but a single getBytes call is recorded, so neither the failed start
    // nor the absent file got that far.
    EXPECT_THAT(javaRuntime().callsTo("getBytes"), testing::SizeIs(1));
    EXPECT_THAT(javaRuntime().callsTo("init"), IsEmpty());
}

// The SDK's settings must all come before init, and the exception handler is enabled after it.
// ElementsAre fixes this order, so a step moved across init fails the test.
TEST_F(AndroidHelpers, TheCrashReporterIsSetUpInOrder) {
    Game::CrashReportMgr::InitCrashReportSDK(true, true, "pt82", "1.0_tag");
    const auto& sdk = host::device::crashReporter();
    EXPECT_THAT(sdk.calls(), ElementsAre("setDebugMode(True)", "setDefaults(pt82, 1.0_tag, , 0)", "setReportLevel(4)",
                                         "setQuitAfterReport(False)", "setLogCallback(null)", "init(3f9a0c1b2d)",
                                         "enableExceptionHandler()"));
    EXPECT_THAT(infos(), ElementsAre("init crashreport ... test flag:True"));
    // Both flags change together, so this shows that they select another application id but not
    // which of them does.
    Game::CrashReportMgr::InitCrashReportSDK(false, false, "pt82", "1.0_tag");
    EXPECT_EQ(sdk.appId, "7e4d2a9c05");
}

}  // namespace

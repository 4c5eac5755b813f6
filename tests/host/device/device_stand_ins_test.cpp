/*
 * Exercises a Java runtime whose methods are C++ handlers, the application helpers installed on
 * it, and a channel SDK that reports to a listener. A call goes by class and method name to its
 * handler, is recorded with its arguments, and yields a typed result or a JavaError. The SDK's
 * answers wait for a frame instead, so tests must call runFrames() before reading what the
 * listener heard.
 */
#include "base/files.h"
#include "host/device/aggregator_sdk.h"
#include "host/device/application_java.h"
#include "support/host_test.h"

namespace {

using namespace host::device;
using testing::ElementsAre;

struct DeviceStandIns : support::HostTest {
    std::vector<std::string> callTexts() const {
        std::vector<std::string> texts;
        for (const JavaCall& call : javaRuntime().calls()) texts.push_back(call.toText());
        return texts;
    }
};

TEST_F(DeviceStandIns, JavaCallsAreTypedRecordedAndFailLikeTheJavaSide) {
    JavaRuntime& java = javaRuntime();
    // Defining a handler is also what makes the class known: a.Calc can be opened afterwards,
    // while a.Missing throws.
    java.defineStatic("a.Calc", "add", [](std::span<const JavaValue> arguments) {
        return JavaValue(std::get<int>(arguments[0]) + std::get<int>(arguments[1]));
    });
    java.defineMethod("a.Calc", "name", [](auto) { return JavaValue(std::string("calc")); });

    JavaClass calc("a.Calc");
    EXPECT_EQ(calc.callStatic<int>("add", 2, 40), 42);
    EXPECT_EQ(java.newObject("a.Calc")->call<std::string>("name"), "calc");
    EXPECT_THAT(callTexts(), ElementsAre("add(2, 40)", "name()"));

    EXPECT_THROW(JavaClass("a.Missing"), JavaError);
    EXPECT_THROW(calc.callStatic("sub", 1), JavaError);
    EXPECT_THROW(calc.callStatic<bool>("add", 1, 2), JavaError) << "a result of another type";
    EXPECT_THROW(calc.getStatic<int>("PI"), JavaError);
    // After release even "add", which worked above, throws.
    calc.release();
    EXPECT_THROW(calc.callStatic<int>("add", 1, 2), JavaError);
}

TEST_F(DeviceStandIns, TheApplicationsHelpersKeepTheirState) {
    ApplicationJavaSide& side = installApplicationJavaSide();
    base::writeFile(streamingFolder() / "cfg" / "a.txt", "abc");

    const JavaClass files(streamingFileHelperClass);
    EXPECT_TRUE(files.callStatic<bool>("isFileExists", "cfg/a.txt"));
    EXPECT_FALSE(files.callStatic<bool>("isFileExists", "cfg/b.txt"));
    EXPECT_EQ(base::asText(files.callStatic<base::Bytes>("getBytes", "cfg/a.txt")), "abc");
    base::writeFile(packageFolder() / "secret.txt", "no");
    // Climbing out of the folder is an error, unlike a missing file inside it, which merely
    // answers false.
    EXPECT_THROW(files.callStatic<bool>("isFileExists", "../secret.txt"), JavaError) << "outside the streaming folder";

    // With 2 set here, the first two calls to TryFix answer false and the third answers true.
    side.fixAttemptsBeforeSuccess = 2;
    const JavaClass fixer(crashWorkaroundHelperClass);
    EXPECT_FALSE(fixer.callStatic<bool>("TryFix", true));
    EXPECT_FALSE(fixer.callStatic<bool>("TryFix", true));
    EXPECT_TRUE(fixer.callStatic<bool>("TryFix", true));

    const auto activity = JavaClass(playerClass).getStatic<std::shared_ptr<JavaObject>>("currentActivity");
    activity->call("pushLevel", 1, "s", 2);
    EXPECT_EQ(javaRuntime().callsTo("pushLevel").at(0).toText(), R"(pushLevel(1, "s", 2))");
}

struct Listener : AggListener {
    std::vector<std::string> heard;
    void onInitSuccess() override { heard.emplace_back("init"); }
    void onLoginSuccess(const AggAccount& account) override { heard.push_back("login " + account.uid); }
    void onLogoutSuccess() override { heard.emplace_back("logout"); }
};

TEST_F(DeviceStandIns, TheChannelSdkAnswersOnALaterFrameAndOnlyALiveListener) {
    auto listener = std::make_shared<Listener>();
    AggregatorSdk& sdk = aggregatorSdk();
    sdk.setListener(listener);
    sdk.init();
    sdk.login();
    // Neither init nor login may call back from inside the request; both answers arrive during
    // runFrames, in the order asked.
    EXPECT_TRUE(listener->heard.empty());
    runFrames();
    EXPECT_THAT(listener->heard, ElementsAre("init", "login 10001"));

    // A message handed straight to the listener is parsed at once, without a frame: its userId
    // becomes the account's uid, and cut-off JSON throws to the caller.
    listener->onLoginSuccessMessage(R"({"userId": "7", "userToken": "t", "userName": "n", "msg": ""})");
    EXPECT_EQ(listener->heard.back(), "login 7");
    EXPECT_THROW(listener->onLoginSuccessMessage("{"), base::FormatError);

    sdk.logout();
    // The listener goes away between the request and the frame that would answer it. The frame has
    // to pass without it, and the logout still counts as a recorded call.
    listener.reset();
    runFrames();
    EXPECT_THAT(sdk.calls(), ElementsAre("init", "login", "logout"));
}

}  // namespace

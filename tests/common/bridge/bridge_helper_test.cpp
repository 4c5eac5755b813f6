/*
 * Checks forwarders that call through replaceable function slots, which the host program is
 * expected to fill. Each test installs lambdas in the slots it needs and calls the matching
 * forwarder; a slot left empty makes the call throw. Forms of one call with different parameters
 * are filled separately.
 */
#include "common/bridge/bridge_helper.h"

#include "common/bridge/http_request.h"
#include "support/host_test.h"

namespace {

using ovix::BridgeHelper;
using ovix::BridgeHelperCall;
using Bridges = support::HostTest;

TEST_F(Bridges, AForwarderCallsWhateverItsSlotHoldsNow) {
    EXPECT_THROW(BridgeHelper::sha1("a"), base::NullReferenceError);
    EXPECT_THROW(ovix::net::HttpRequest::initGameHttp("host"), base::NullReferenceError);
    EXPECT_THAT(logLines(), testing::IsEmpty());

    // The slot replaces itself while its own function runs, and the lambda reads its captured
    // prefix afterwards. The forwarder must therefore keep the running function alive through the
    // call; otherwise prefix would already be destroyed.
    BridgeHelperCall::sha1 = [prefix = std::string(40, 'o')](const std::string& input) {
        BridgeHelperCall::sha1 = [](const std::string& text) { return "new " + text; };
        return prefix.substr(0, 1) + input;
    };
    EXPECT_EQ(BridgeHelper::sha1("a"), "oa");
    EXPECT_EQ(BridgeHelper::sha1("b"), "new b");
}

TEST_F(Bridges, TheTwoSpawnFormsHaveSlotsOfTheirOwn) {
    BridgeHelperCall::resPoolSpawn = [](std::uint32_t id) { return host::SceneObject::create(std::to_string(id)); };
    EXPECT_EQ(BridgeHelper::resPoolSpawn(7)->name(), "7");
    // Filling the one-argument slot leaves the three-argument form empty, so it still throws.
    EXPECT_THROW(BridgeHelper::resPoolSpawn(1, 2, 3), base::NullReferenceError);
}

TEST_F(Bridges, EachShortTweenGetsANewEmptyMap) {
    int calls = 0;
    BridgeHelperCall::TweenOp = [&](const auto&, auto, auto, float, auto, ovix::bridge::Map param) {
        // tryAdd succeeds only for a new key, so a map shared between the two calls would fail on
        // the second.
        EXPECT_TRUE(param && param->tryAdd("seen", true));
        ++calls;
    };
    for (int i = 0; i < 2; ++i) BridgeHelper::TweenOp("move", nullptr, {}, 1, nullptr);
    EXPECT_EQ(calls, 2);
}

TEST_F(Bridges, TheMemoryReportHasThreeLines) {
    BridgeHelper::MemoryCounter counter;
    // The report needs the GetUseMemory slot, so it throws until that is filled.
    EXPECT_THROW(counter.GetMemoryInfo(), base::NullReferenceError);

    BridgeHelperCall::GetUseMemory = [] { return 512; };
    const std::string report = counter.GetMemoryInfo();
    const std::string share = "[0-9]+/[0-9]+ [0-9]{2,3}\\.[0-9]{2}%\n";
    EXPECT_THAT(report, testing::MatchesRegex("Managed:" + share + "Engine:" + share + "app:512/4096"));
    EXPECT_EQ(counter.memoryInfo, report);
}

}  // namespace

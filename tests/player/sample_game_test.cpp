#include "player/sample_game.h"

#include "support/host_test.h"

namespace {

using support::SampleGame;
using testing::HasSubstr;
using testing::Not;

/// What the sample's second module logs when it starts, in its first build and in the one a hot update ships.
constexpr const char* firstGreeting = "sample hotfix: Start\n";
constexpr const char* secondGreeting = "sample hotfix: Start, second version";

TEST(SampleGame, AHotUpdateFetchesOnlyTheChangedBundleAndRunsTheNewCode) {
    SampleGame game;
    game.publish("sample-1");
    game.serve();
    const auto cold = game.play();
    ASSERT_EQ(cold.exitCode, 0) << cold.log;
    EXPECT_THAT(cold.log, HasSubstr(firstGreeting));
    const int coldBundles = game.bundlesServed();
    EXPECT_GT(coldBundles, 1);

    std::filesystem::copy_file(support::loadableModule("hotfix_second"), game.hotfixModule(),
                               std::filesystem::copy_options::overwrite_existing);
    game.publish("sample-2");
    const auto updated = game.play();
    ASSERT_EQ(updated.exitCode, 0) << updated.log;
    EXPECT_THAT(updated.log, HasSubstr(secondGreeting));
    EXPECT_THAT(updated.log, Not(HasSubstr(firstGreeting)));
    // The module shares its bundle with the signed list of digests; every other bundle is already on the device.
    EXPECT_EQ(game.bundlesServed() - coldBundles, 1);

    const auto warm = game.play();
    ASSERT_EQ(warm.exitCode, 0) << warm.log;
    EXPECT_THAT(warm.log, HasSubstr(secondGreeting));
    EXPECT_EQ(game.bundlesServed() - coldBundles, 1);
}

}  // namespace

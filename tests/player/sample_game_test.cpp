#include "player/sample_game.h"

#include <random>
#include <thread>

#include "base/format.h"
#include "support/host_test.h"

namespace {

using support::SampleGame;
using testing::HasSubstr;
using testing::Not;

/// What the sample logs once its scene is up, before it shows each subsystem at work.
constexpr const char* sceneUp = "sample: the scene Assets/data/scenes/sample.scene is up";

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

/// Changes one byte of a text in a file.
void alter(const base::Path& file, std::string_view text, std::string_view into) {
    base::Bytes bytes = base::readFile(file);
    const auto found = std::ranges::search(bytes, base::asBytes(text));
    ASSERT_FALSE(found.empty()) << text;
    std::ranges::copy(base::asBytes(into), found.begin());
    base::writeFile(file, bytes);
}

// A module changed by one byte after its digest was signed is never loaded. Without the main module the launcher stays
// on its loading screen until the player's time runs out, and the player says that the game was never entered;
// without the second one the game goes on, and the second module's completion never runs. The changed byte lies in a
// text that the module logs, so a run of it would show.
TEST(SampleGame, AModuleChangedAfterSigningNeverRuns) {
    const struct {
        const char* module;
        const char* text;
        const char* altered;
        const char* ran;  ///< What the module or its completion logs when it runs.
        int exitCode;
        const char* message;
    } cases[] = {
        {"hotupdate/mainhot.dll.bytes", "sample: entered", "sample: entexed", "sample: ", 3,
         "error: module mainhot.dll refused: its digest does not match the signed list"},
        {"Hotfix.dll.bytes", "sample hotfix: S", "sample hotfix: X", "second module", 0,
         "error: module Hotfix.dll refused: its digest does not match the signed list"},
    };
    for (const auto& each : cases) {
        SampleGame game;
        game.signModules();
        alter(game.source() / "Assets/data/code" / each.module, each.text, each.altered);
        game.publish("sample-1", false);
        game.serve();
        const auto run = game.play(15);
        EXPECT_EQ(run.exitCode, each.exitCode) << run.log;
        EXPECT_THAT(run.log, HasSubstr(each.message));
        EXPECT_THAT(run.log, Not(HasSubstr(each.ran)));
        EXPECT_THAT(run.log, Not(HasSubstr(each.altered)));
    }
}

/// The last line of a text, without its line break.
std::string lastLine(std::string_view text) {
    if (text.ends_with('\n')) text.remove_suffix(1);
    return std::string(text.substr(text.rfind('\n') + 1));
}

// A start-up that stops before the launcher hands the game to its module ends with a code of its own, whether the
// player counts frames or time, so that a script can tell it from a game that ran.
TEST(SampleGame, AStartUpThatNeverReachesTheGameHasAnExitCodeOfItsOwn) {
    const struct {
        const char* removed;  ///< From the source.
        const char* options;
        const char* stop;  ///< What the launcher logs where it stops.
    } cases[] = {
        {"Assets/data/templates/others/versionUpdate.template", "--frames 300",
         "the start-up stops: the content holds no version-update template"},
        {"Assets/data/code/hotupdate/mainhot.dll.bytes", "--frames 300", "can't find dllname:mainhot.dll"},
        {"Assets/data/code/hotupdate/mainhot.dll.bytes", "", "can't find dllname:mainhot.dll"},
    };
    for (const auto& each : cases) {
        SampleGame game;
        std::filesystem::remove(game.source() / each.removed);
        game.publish("sample-1");
        game.serve();
        const auto run = game.play(8, 0, each.options);
        EXPECT_EQ(run.exitCode, 3) << each.removed << " " << each.options << "\n" << run.log;
        EXPECT_THAT(run.log, HasSubstr(each.stop));
        EXPECT_EQ(lastLine(run.log),
                  "ovix-player: the game was never entered: the launcher's start-up did not hand it "
                  "over to the module");
    }
}

// A bundle damaged on the device, in place or cut short, is fetched again on the next start, and the game runs.
TEST(SampleGame, ACachedBundleDamagedOnDiskIsFetchedAgain) {
    const struct {
        const char* name;
        void (*damage)(base::Bytes& bytes);
    } cases[] = {
        {"a changed byte", [](base::Bytes& bytes) { bytes[bytes.size() / 2] ^= std::byte{0x20}; }},
        {"cut short", [](base::Bytes& bytes) { bytes.pop_back(); }},
    };
    for (const auto& each : cases) {
        SampleGame game;
        game.publish("sample-1");
        game.serve();
        ASSERT_EQ(game.play().exitCode, 0);
        const int cold = game.bundlesServed();
        const base::Path cache = game.device() / "PackagedFiles/MainPackage/Bundles";
        const auto cached = base::listFiles(cache);
        ASSERT_EQ(std::ssize(cached), cold);
        for (const std::string& name : cached) {
            base::Bytes bytes = base::readFile(cache / name);
            each.damage(bytes);
            base::writeFile(cache / name, bytes);
        }
        const auto repaired = game.play();
        EXPECT_EQ(repaired.exitCode, 0) << each.name << "\n" << repaired.log;
        EXPECT_THAT(repaired.log, HasSubstr(sceneUp));
        EXPECT_EQ(game.bundlesServed(), 2 * cold) << each.name;
        EXPECT_EQ(game.play().exitCode, 0);
        EXPECT_EQ(game.bundlesServed(), 2 * cold) << each.name;
    }
}

// A player that starts while the server is down gets into the game once the server is back.
TEST(SampleGame, AStartWhileTheServerIsDownEndsInTheGameOnceItIsUp) {
    SampleGame game;
    game.publish("sample-1");
    game.serve();
    game.stopServing();
    std::thread comeBack([&] {
        std::this_thread::sleep_for(std::chrono::seconds(3));
        game.serve();
    });
    const auto run = game.play(30);
    comeBack.join();
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_THAT(run.log, HasSubstr(sceneUp));
    EXPECT_THAT(run.log, HasSubstr(firstGreeting));
    EXPECT_THAT(run.log, HasSubstr("start get update url failed"));
}

// Whatever goes wrong with a bundle's answer, the player fetches it again and the game runs with the right content;
// the next start fetches nothing. A range ignored matters once a cut answer has left part of a bundle behind.
TEST(SampleGame, BadAnswersForBundlesAreFetchedAgain) {
    const struct {
        std::vector<std::string> faults;
        bool again;    ///< Whether each bundle is fetched twice.
        bool resumed;  ///< Whether the second time goes on from where the first one ended.
    } cases[] = {{{"cut"}, true, true},
                 {{"corrupt"}, true, false},
                 {{"ignore-range"}, false, false},
                 {{"cut", "ignore-range"}, true, false}};
    for (const auto& [faults, again, resumed] : cases) {
        SampleGame game;
        game.publish("sample-1");
        game.serve(faults);
        const auto run = game.play(30);
        EXPECT_EQ(run.exitCode, 0) << faults.front() << "\n" << run.log;
        EXPECT_THAT(run.log, HasSubstr(sceneUp));
        std::vector<std::string> published;
        for (const std::string& name : base::listFiles(game.content() / "android"))
            if (name.ends_with(".bundle")) published.push_back(name);
        EXPECT_EQ(base::listFiles(game.device() / "PackagedFiles/MainPackage/Bundles"), published);
        for (const std::string& name : published)
            EXPECT_EQ(base::readFile(game.device() / "PackagedFiles/MainPackage/Bundles" / name),
                      base::readFile(game.content() / "android" / name));
        const int served = game.bundlesServed();
        EXPECT_EQ(served, (again ? 2 : 1) * std::ssize(published)) << faults.front();
        EXPECT_EQ(game.bundlesServed(206), resumed ? std::ssize(published) : 0) << faults.front();
        EXPECT_EQ(game.play().exitCode, 0);
        EXPECT_EQ(game.bundlesServed(), served);
    }
}

// A player killed at a random moment of its first patch, once or twice in a row, starts again on the same device and
// gets into the game with the published content. The moments come from a fixed seed, so a failure repeats.
TEST(SampleGame, KilledDuringThePatchItStartsAgainIntoTheGame) {
    std::mt19937 random(12);
    std::uniform_real_distribution<double> moment(0.15, 0.35);  // The patch, on loopback.
    for (int kills : {1, 1, 1, 2, 2}) {
        SampleGame game;
        game.publish("sample-1");
        game.serve();
        std::string moments;
        for (int i = 0; i < kills; ++i) {
            const double after = moment(random);
            moments += base::format("{0:F2} ", after);
            const auto killed = game.play(30, after);
            ASSERT_EQ(killed.exitCode, 128 + SIGKILL) << after;
            ASSERT_THAT(killed.log, Not(HasSubstr(sceneUp))) << after;
        }
        const auto run = game.play(30);
        EXPECT_EQ(run.exitCode, 0) << "killed after " << moments << "\n" << run.log;
        EXPECT_THAT(run.log, HasSubstr(sceneUp)) << moments;
        EXPECT_THAT(run.log, HasSubstr(firstGreeting)) << moments;
        for (const std::string& name : base::listFiles(game.device() / "PackagedFiles/MainPackage/Bundles"))
            EXPECT_EQ(base::readFile(game.device() / "PackagedFiles/MainPackage/Bundles" / name),
                      base::readFile(game.content() / "android" / name))
                << moments;
    }
}

int occurrences(std::string_view text, std::string_view part) {
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + part.size()))
        ++count;
    return count;
}

/// Each bundle on the device is the one that was published.
void expectPublishedContent(const SampleGame& game, const std::string& name) {
    const base::Path cache = game.device() / "PackagedFiles/MainPackage/Bundles";
    std::vector<std::string> published;
    for (const std::string& file : base::listFiles(game.content() / "android"))
        if (file.ends_with(".bundle")) published.push_back(file);
    EXPECT_EQ(base::listFiles(cache), published) << name;
    for (const std::string& file : published)
        EXPECT_EQ(base::readFile(cache / file), base::readFile(game.content() / "android" / file)) << name << file;
}

// The server goes down while it sends a bundle of the download. The download starts over, without asking, until the
// server is back, and the patch finishes once with the published content. The next start downloads nothing and tells
// the version service the version that the first one saved.
TEST(SampleGame, AServerDownInTheMiddleOfThePatchIsWaitedFor) {
    SampleGame game;
    game.publish("sample-1");
    game.serve({"down"});
    bool wentDown = false;
    std::thread comeBack([&] {
        wentDown = game.awaitServerEnd(20);
        std::this_thread::sleep_for(std::chrono::seconds(2));
        if (wentDown) game.serve();
    });
    const auto run = game.play(40);
    comeBack.join();
    ASSERT_TRUE(wentDown) << run.log;
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_THAT(run.log, HasSubstr(sceneUp));
    EXPECT_THAT(run.log, HasSubstr("更新资源失败，开始重新下载"));
    EXPECT_EQ(occurrences(run.log, "更新资源完成..."), 1);
    EXPECT_THAT(run.log, Not(HasSubstr("confirmWindow")));
    expectPublishedContent(game, "down");

    const int served = game.bundlesServed();
    const auto warm = game.play();
    EXPECT_EQ(warm.exitCode, 0) << warm.log;
    EXPECT_EQ(game.bundlesServed(), served);
    const auto requests = game.versionRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_THAT(requests[0], HasSubstr("&gversion=&"));
    EXPECT_THAT(requests[1], HasSubstr("&gversion=sample-1&"));
}

// An application package that ships no PlatformCfg.txt gets one from the development server that it can start with.
TEST(SampleGame, AStartUpFileThatTheDevelopmentServerMakesReachesTheGame) {
    SampleGame game;
    std::filesystem::remove(game.package() / "streaming/PlatformCfg.txt");
    game.publish("sample-1");
    game.serve();
    const auto run = game.play(30);
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_THAT(run.log, HasSubstr(sceneUp));
    EXPECT_THAT(run.log, Not(HasSubstr("parse platform info exception")));
}

// A manifest, or a package version file, that the server answers with something else starts the update over from the
// version, and the game runs with the published content.
TEST(SampleGame, ABadManifestOrVersionFileIsAskedForAgain) {
    for (const char* fault : {"bad-manifest", "bad-version-file"}) {
        SampleGame game;
        game.publish("sample-1");
        game.serve({fault});
        const auto run = game.play(30);
        EXPECT_EQ(run.exitCode, 0) << fault << "\n" << run.log;
        EXPECT_THAT(run.log, HasSubstr(sceneUp)) << fault;
        EXPECT_EQ(occurrences(run.log, "重新更新PackageVersion"), 1) << fault;
        EXPECT_EQ(occurrences(run.log, "更新资源完成..."), 1) << fault;
        expectPublishedContent(game, fault);
    }
}

// A version service whose answers name no content: after seven attempts, one second apart, the dialog says that the
// version could not be had, and cancel quits before anything is downloaded.
TEST(SampleGame, ABadVersionAnswerEndsInTheConnectionDialog) {
    SampleGame game;
    game.publish("sample-1");
    game.serve({"bad-version"});
    const auto began = std::chrono::steady_clock::now();
    const auto run = game.play(30, 0, "--answer cancel");
    EXPECT_GE(std::chrono::steady_clock::now() - began, std::chrono::seconds(6));
    EXPECT_EQ(run.exitCode, 0) << run.log;
    EXPECT_EQ(game.versionRequests().size(), 7u);
    EXPECT_EQ(occurrences(run.log, "start get update url failed:-3"), 6) << run.log;
    EXPECT_THAT(run.log, HasSubstr("The player taps btnCancel under \"获取版本信息失败，请检查网络后重试。\""));
    EXPECT_THAT(run.log, Not(HasSubstr("sample: ")));
    EXPECT_EQ(game.bundlesServed(), 0);
}

}  // namespace

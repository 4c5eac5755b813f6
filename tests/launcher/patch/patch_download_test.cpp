/*
 * Tests the download phase of the launcher, from the size texts and the weighted bar to a whole
 * run against a test server, and then the older bundle path with its package analysis. The Patch
 * fixture publishes and starts a package and hooks GameLoading::update into the frame loop. A test
 * therefore sets its configuration and scripted replies first, calls start(), and runs frames
 * until the finish counter or the dialog changes. GameLoading, GameCfg and the panels are reached
 * through statics and single instances, so the tests read their results there.
 */
#include <cmath>

#include "common/config/game_cfg.h"
#include "host/app/application.h"
#include "launcher/patch/bundle_patch_info.h"
#include "launcher/patch/game_loading.h"
#include "launcher/patch/package_downloader.h"
#include "launcher/patch/progress_mgr.h"
#include "launcher/screens/game_entrance_confirm_panel.h"
#include "launcher/screens/loading_inner_panel.h"
#include "resource/download/download_worker.h"
#include "support/launcher/launcher_device.h"
#include "support/package_fixture.h"
#include "support/resource/facade_fixture.h"

namespace {

using namespace Game;
using ovix::common::GameCfg;
using testing::Contains;
using testing::HasSubstr;

TEST(PatchTexts, SizesReadInMegabytesWithGroups) {
    // 1610612736 / 1048576 is 1536, shown with a group comma and two decimals.
    EXPECT_EQ(PackageDownloader::megabytes(1610612736), "1,536.00");
    EXPECT_EQ(PackageDownloader::sizeText(1048576, 1610612736, 1234.5f), "1,234.50Kb/s (1.00 MB/1,536.00 MB)");
    // A negative speed is shown as zero, not as -3.00.
    EXPECT_EQ(PackageDownloader::sizeText(0, 0, -3), "0.00Kb/s (0.00 MB/0.00 MB)");
}

struct Patch : support::PackageFixture {
    Patch() {
        support::installLauncher(*this);
        // Runs before the test body, so a test that changes GameCfg, as with full_pack, does so on
        // top of these values.
        GameCfg::InitCfg();
        manifest = publish("v1");
        startPackage(hostMode());
        GameLoading::initLoading();
        eachFrame = [] { GameLoading::update(); };
    }

    // Compares whole lines, so step 5 does not also count a line for step 50.
    static int analytics(const std::vector<std::string>& lines, int step) {
        return static_cast<int>(
            std::ranges::count(lines, "打点，打点类型：enterData 打点参数1：" + std::to_string(step)));
    }

    // Both checks are needed: there is no view before the dialog first opens, and a dialog hidden
    // by a click keeps its view but leaves the stage.
    static bool dialogShown() {
        const auto& view = GameEntranceConfirmPanel::me().view();
        return view && view->gRoot->onStage();
    }

    void start() {
        // Set before startLoading(), so that an early finish is not missed. It counts instead of
        // setting a flag, which lets a test notice a second finish.
        GameLoading::_patchDlFinishedCb = [this] { ++finished; };
        GameLoading::startLoading();
    }

    host::package::PackageManifest manifest;
    int finished = 0;
};

TEST_F(Patch, FailuresStartOverUntilOneFinish) {
    GameCfg::full_pack = 1;
    host::application().reachability = host::Reachability::Carrier;
    // One failed manifest request and four failed requests for the first bundle are queued before
    // the start. The test expects one restart line for each of the two kinds of failure, so the
    // four bundle failures together cost a single restart.
    server.once("/android/MainPackage_v1.manifest", {.status = 500});
    const std::string bundle = "/android/" + manifest.bundleList[0].fileName();
    for (int attempt = 0; attempt < 4; ++attempt) server.once(bundle, {.status = 500});

    start();
    ASSERT_TRUE(runUntil([] { return dialogShown(); }));
    const auto& dialog = *GameEntranceConfirmPanel::me().view();
    EXPECT_EQ(dialog.pageType->selectedIndex(), 0);
    // Gives a download that did not wait for the click time to show itself.
    runFrames(20);
    EXPECT_EQ(analytics(infos(), 5), 0) << "the download waits for the answer";
    EXPECT_EQ(finished, 0);

    dialog.btnConfirm->dispatchClick();
    ASSERT_TRUE(runUntil([&] { return finished > 0; }));
    // Keeps going after the finish, so that a second callback or a repeated step would be counted
    // below.
    runFrames(30);
    EXPECT_EQ(finished, 1);
    const auto lines = infos();
    EXPECT_EQ(analytics(lines, 5), 1);
    EXPECT_EQ(analytics(lines, 6), 1);
    EXPECT_EQ(analytics(lines, 7), 1);
    EXPECT_EQ(std::ranges::count(lines, "重新更新PackageVersion"), 1);
    EXPECT_EQ(std::ranges::count(lines, "更新资源失败，开始重新下载"), 1);
    EXPECT_FALSE(dialogShown()) << "a restart asks no more";
}

TEST_F(Patch, NothingToDownloadFinishesWithoutPromptOrSteps) {
    // The same network brings up the dialog in the test above, so its absence here comes from
    // having nothing to download.
    host::application().reachability = host::Reachability::Carrier;
    start();  // No asset list in the package, so nothing is listed.
    ASSERT_TRUE(runUntil([&] { return finished > 0; }));
    EXPECT_FALSE(dialogShown());
    EXPECT_EQ(analytics(infos(), 5), 0);
    EXPECT_EQ(analytics(infos(), 6), 0);
    EXPECT_EQ(GameLoading::downloader()->getTotalDownloadSize(), 0);
    EXPECT_THAT(errors(), Contains(HasSubstr("no asset list Assets/talvor_asset_list.bytes"))) << "nor silence";
    // The finish callback does not move the downloader out of the loading state, even many frames
    // later.
    runFrames(70);
    EXPECT_EQ(GameLoading::downloader()->state(), PackageDownloader::ELoadState::ELS_Loading);
}

TEST_F(Patch, TheBarWeighsTheEntriesAndEndsWithThePhase) {
    ProgressMgr& progress = ProgressMgr::Instance();
    GameLoading::setMainProgress(0.29f);
    GameLoading::setProgress(0.999f);
    runFrames();
    progress.addProgress("load_db_file", 18);
    // The main part weighs 0.55 and the download part 0.3, on top of 0.1. The 0.999 counts as
    // 0.99, cut and not rounded to two decimals, so the sum is 0.1 + 0.1595 + 0.297 = 0.5565.
    const float expected = 0.1f + 0.29f * 0.55f + 0.99f * 0.3f;
    EXPECT_NEAR(progress.getPercent(), expected, 1e-6);
    GameLoading::setMainProgress(1);
    GameLoading::setProgress(1);
    // With both parts full the sum is 0.1 + 0.55 + 0.3, so they alone do not fill the bar.
    EXPECT_NEAR(progress.getPercent(), 0.95f, 1e-6);
    GameLoading::setMainProgress(std::nanf(""));
    runFrames();
    // The bar runs from 0 to 100, so the remaining 0.4 reads as 40.
    EXPECT_NEAR(LoadingInnerPanel::Instance().view()->progress->value(), (0.1 + 0.3) * 100, 1e-3) << "NaN counts as 0";

    // Ending the phase drops the downloader and the screen, and a late progress call must cope
    // without them.
    GameLoading::notifyInitFinsihed();
    EXPECT_FALSE(GameLoading::downloader());
    EXPECT_FALSE(LoadingInnerPanel::Instance().view());
    GameLoading::setMainProgress(1);  // Nothing to move any more.
    runFrames();
}

}  // namespace

namespace {

TEST(OlderBundlePath, ProgressAveragesTheTasksAndMergingKeepsNamesOnce) {
    Game::BundlePatchInfo info;
    EXPECT_EQ(info.getProgress(), 0) << "no list yet";
    info.setTasks({});
    // An empty list counts as complete, while a list that was never set counts as 0.
    EXPECT_EQ(info.getProgress(), 1) << "nothing to do";
    info.setTasks({std::make_shared<ovix::resource::JobInfo>("a", "", "", 0, 100, "/tmp/a"),
                   std::make_shared<ovix::resource::JobInfo>("b", "", "", 0, 50, "/tmp/b")});
    EXPECT_EQ(info.getProgress(), 0);
    EXPECT_EQ(info.getDownloadedSize(), 0);
    EXPECT_EQ(info.getTotalSize(), 150);

    const auto bundle = [](std::string name) {
        auto info = std::make_shared<ovix::resource::Manifest::BundleInfo>();
        info->name = std::move(name);
        return info;
    };
    ovix::resource::BundleInfoList into{bundle("a"), bundle("b")};
    // Names decide what is a duplicate, since bundle() makes a new object on each call. Merging b,
    // c, a into a, b adds only c, at the end.
    Game::PackageDownloader::mergeBundle(into, {bundle("b"), bundle("c"), bundle("a")});
    ASSERT_EQ(into.size(), 3u);
    EXPECT_EQ(into[2]->name, "c");
}

struct GuiPackages : support::FacadeFixture {
    void describe(std::string_view name, std::string_view description) {
        files.emplace_back("Assets/data/ui/" + std::string(name) + "_gui.bytes", base::toBytes(description));
    }
    std::vector<host::package::PackageBuilder::File> files;
};

TEST_F(GuiPackages, ARingOfDependenciesIsCollectedOnce) {
    // The three packages form a ring: loadingUI names common and itself, common names loadingUI
    // and icons, and icons names common again.
    describe("loadingUI", R"({"dependencies": [{"name": "common"}, {"name": "loadingUI"}],
                              "items": [{"type": 4, "file": "Assets/data/ui/loading_atlas0.png"}]})");
    describe("common", R"({"dependencies": [{"name": "loadingUI"}, {"name": "icons"}]})");
    describe("icons", R"({"dependencies": [{"name": "common"}]})");
    // Moves the collected files out, so each describe() call must come before this line.
    builder.addBundle("gui", std::move(files));
    publishAndStartFacade();

    const auto analyse = std::make_shared<Game::UIPackageAnalyse>();
    int done = 0;
    analyse->start([&](const ovix::resource::BundleInfoList& added) {
        EXPECT_TRUE(added.empty());
        ++done;
    });
    // The size limit ends the wait if the ring is followed round and round, so the test then fails
    // on the checks below.
    ASSERT_TRUE(runUntil([&] { return done > 0 || analyse->collected().size() > 20; }));
    EXPECT_EQ(done, 1);
    // A package's description comes first, then its own item files, then the packages it depends
    // on.
    EXPECT_THAT(analyse->collected(),
                testing::ElementsAre("Assets/data/ui/loadingUI_gui.bytes", "Assets/data/ui/loading_atlas0.png",
                                     "Assets/data/ui/common_gui.bytes", "Assets/data/ui/icons_gui.bytes"));
}

}  // namespace


/*
 * Runs the launcher's start-up from GameEntrance to the running module against a loopback server,
 * then checks what it leaves in the log, the scene and a few static slots. The fixture's
 * constructor publishes the package and writes the start-up files before a test body begins, so a
 * test only has to add GameEntrance to a new scene object and advance frames. The tests wait for a
 * visible sign of progress, such as the gameStart object or a log line, instead of counting frames
 * up to it. A second fixture leaves one template out to check where the start-up stops.
 */
#include "base/files.h"
#include "base/signature.h"
#include "common/bridge/hot_update_bridge.h"
#include "common/config/game_cfg.h"
#include "host/app/application.h"
#include "host/scene/scene_object.h"
#include "launcher/boot/game_entrance.h"
#include "launcher/hotload/game_starter.h"
#include "launcher/hotload/hot_update_entrance.h"
#include "launcher/patch/progress_mgr.h"
#include "launcher/screens/loading_inner_panel.h"
#include "support/launcher/launcher_device.h"
#include "support/launcher/signed_modules.h"
#include "support/package_fixture.h"

namespace {

using GameRuntime::HotUpdateEntrance;
using ovix::common::GameCfg;
using testing::ElementsAre;

/// A device with the launcher's built-in texts and screens, its start-up files pointing at a loopback server that
/// answers the version service and serves a resource package with the test module, its digests and the
/// version-update template.
struct EmptyDevice : support::PackageFixture {
    explicit EmptyDevice(bool withTemplate = true) {
        support::installLauncher(*this);
        // The public half goes into the application settings and the private half signs the digest
        // list below. Both must come from the same pair, or the signature would not match the key
        // the launcher is given.
        const auto [privateKey, publicKey] = base::newEd25519Keys();
        host::application().settings["moduleKey"] = publicKey;

        support::PackageFiles files = support::hotModuleFiles();
        // Collects the entries of a JSON array, with a separator before each entry but the first:
        // files a and b give {"time": 0, "assetPath": "a"}, {"time": 0, "assetPath": "b"}. The
        // loop runs before the digest list joins the files, so the digest list gets no entry here.
        std::string timestamps;
        for (const auto& [path, bytes] : files)
            timestamps += std::string(timestamps.empty() ? "" : ", ") + R"({"time": 0, "assetPath": ")" + path + "\"}";
        support::addDigestList(files, support::digestListOf(files), privateKey);
        // The bundle takes the files over, so they must be complete, digests included, and must
        // not be read after this line.
        builder.addBundle("code", std::move(files));
        if (withTemplate)
            builder.addBundle("templates",
                              {{Game::GameEntrance::versionUpdateTemplate, base::toBytes(R"({"name": "versionUpdate",
                                "components": [{"$type": "Game.VersionUpdate", "progressDesc": {"$ref": "d"}}],
                                "children": [{"name": "progressDesc",
                                              "components": [{"$id": "d", "$type": "host.ui.Text"}]}]})")}});
        builder.addBundle("list", {{"Assets/talvor_asset_list.bytes",
                                    base::toBytes(R"({"timeSeconds": 30, "timestamps": [)" + timestamps + "]}")}});
        publish("v1");

        // The reply names this same server as the address to go on with, which keeps the whole
        // start-up on the loopback server.
        server.reply("/version", {.body = R"({"status": 1, "data": {"url": ")" + server.url() + R"("}})"});
        base::writeFile(streamingFolder() / "PlatformCfg.txt",
                        R"({"platform": "Test", "server": ")" + server.url() + R"(", "pt": "pt82", "appver": "1.0"})");
        base::writeFile(streamingFolder() / "game_set.txt", R"({"enable_sdk": 1, "offline": 0})");
    }

    // Returns the step numbers of the analytics lines in the order they were logged. The prefix is
    // compared and cut off in bytes, so its Chinese characters need no special care; a line that
    // ends in "4" right after the prefix gives 4.
    std::vector<int> analytics() const {
        std::vector<int> steps;
        constexpr std::string_view prefix = "打点，打点类型：enterData 打点参数1：";
        for (const std::string& line : infos())
            if (line.starts_with(prefix)) steps.push_back(std::stoi(line.substr(prefix.size())));
        return steps;
    }
};

TEST_F(EmptyDevice, TheLauncherPatchesLoadsTheModuleAndHandsOver) {
    host::SceneObject::create("entrance")->addComponent<Game::GameEntrance>();
    // The assertion ends the test if gameStart does not appear, since the checks below would then
    // have nothing to look at.
    ASSERT_TRUE(runUntil([] { return static_cast<bool>(host::SceneObject::find("gameStart")); }));
    runFrames(3);

    EXPECT_THAT(analytics(), ElementsAre(1, 4, 5, 6, 7));
    EXPECT_EQ(server.requests("/version").size(), 1u);
    EXPECT_EQ(server.requests("/version")[0].query.at("pt"), "pt82");
    const auto lines = infos();
    for (const char* step : {"hot module: static initialiser", "hot module: entry", "hot module: startInit",
                             "hot module: enterGame", "start game update ..."})
        EXPECT_THAT(lines, testing::Contains(step));
    EXPECT_TRUE(HotBridge::HotUpdateBridge::ILScriptBri);
    EXPECT_TRUE(HotBridge::HotUpdateBridge::platform);
    EXPECT_TRUE(HotBridge::HotUpdateBridge::gmHandler);
    EXPECT_TRUE(HotBridge::HotUpdateBridge::effectAdapter);
    const host::Ref<host::SceneObject> desc = host::SceneObject::find("progressDesc");
    ASSERT_TRUE(desc);
    // In the template the text sits on a child and VersionUpdate on the root, so the way from
    // progressDesc to the component leads through the parent transform.
    const auto update = desc->transform().parent()->sceneObject().getComponent<Game::VersionUpdate>();
    ASSERT_TRUE(update);
    EXPECT_EQ(update->progressDesc, desc->getComponent<host::ui::Text>()) << "the template's text is kept";
    // The module reported 0.29 through the starter's own callback.
    EXPECT_NEAR(Game::ProgressMgr::Instance().getPercent(), 0.29f * 0.55f, 1e-6);
    const auto& screen = Game::LoadingInnerPanel::Instance().view();
    ASSERT_TRUE(screen);
    EXPECT_THAT(screen->txtInfo->text(), testing::StartsWith(GameCfg::getLocalLang("enter_game").value()));
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(errors().empty()) << errors().front();
}

// TEST_F builds its fixture without arguments, so leaving the template out needs a type of its
// own.
struct EmptyDeviceWithoutTemplate : EmptyDevice {
    EmptyDeviceWithoutTemplate() : EmptyDevice(false) {}
};

TEST_F(EmptyDeviceWithoutTemplate, TheStartUpStopsWithAnErrorThatNamesTheMissingTemplate) {
    host::SceneObject::create("entrance")->addComponent<Game::GameEntrance>();
    // Waiting for the module's entry proves that patching and loading worked, so the stop comes
    // from the template and not from an earlier step.
    ASSERT_TRUE(runUntil([&] { return std::ranges::count(infos(), "hot module: entry") > 0; }));
    runFrames(10);
    EXPECT_FALSE(host::SceneObject::find("gameStart"));
    EXPECT_THAT(errors(), testing::Contains(testing::HasSubstr(Game::GameEntrance::versionUpdateTemplate)));
}

}  // namespace

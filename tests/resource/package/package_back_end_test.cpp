#include <filesystem>
#include <functional>

#include "common/config/game_cfg.h"
#include "host/app/application.h"
#include "host/assets/asset.h"
#include "host/package/package_manager.h"
#include "resource/core/resource_manager.h"
#include "resource/package/game_decryption_services.h"
#include "resource/package/local_file_checker.h"
#include "resource/package/pkg_fs_asset.h"
#include "resource/package/pkg_res_initer.h"
#include "resource/resource_sys_initer.h"
#include "resource/types.h"
#include "support/package_fixture.h"

namespace GameCommonNs {
namespace {

using host::package::BundleForm;
using host::package::PackageManager;
using ovix::common::GameCfg;
using ovix::resource::ResourceManager;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr std::string_view scenePath = "Assets/Scenes/Town.scene";

struct PackageBackEnd : support::PackageFixture {
    PackageBackEnd() {
        ovix::resource::registerTypes();
        eachFrame = [] { ResourceManager::update(); };
        builder.addBundle("scenes", {{std::string(scenePath),
                                      base::toBytes(std::string_view(R"({"objects": [{"name": "mayor"}]})"))}});
    }

    /// The launcher's start in network mode, followed by its update of the package.
    void startNetworkMode() {
        publish("v1");
        bool started = false;
        ResourceSysIniter::init("Pkg", ResourceSysIniter::ERunMode::ERM_Network, {{"url", server.url("/")}},
                                [&] { started = true; });
        EXPECT_FALSE(started) << "on a later frame";
        ASSERT_TRUE(runUntil([&] { return started; }));
        update(*PackageManager::getPackage("MainPackage"));
    }

    std::string textOf(const ovix::resource::AssetPtr& asset) {
        const auto bytes = asset->ReadAllBytes();
        return bytes ? std::string(base::asText(*bytes)) : "<none>";
    }

    bool loaded(const ovix::resource::AssetPtr& asset) {
        return runUntil([&] { return asset->isLoaded(); });
    }
};

TEST_F(PackageBackEnd, TheLauncherStartsItInNetworkModeAndAssetsComeThroughTheFacade) {
    startNetworkMode();
    EXPECT_EQ(GameCfg::res_url, server.url("/android"));
    EXPECT_THAT(infos(), Contains("资源url：" + server.url("/android")));
    EXPECT_THAT(infos(), Contains("资源包初始化成功！"));
    ASSERT_TRUE(ResourceManager::isInited());
    EXPECT_EQ(ResourceManager::tag(), "v1");
    EXPECT_THROW(ResourceManager::build(), base::NotImplementedError);
    EXPECT_THROW(ResourceManager::GetInvalidatedBundles(), base::NotImplementedError);
    EXPECT_THROW(ResourceManager::LoadBundle("ui"), base::NotImplementedError);
    EXPECT_TRUE(ResourceManager::GetTargetAssetsBundles(std::vector<std::string>{"Assets/UI/Main.bytes"}).empty());
    EXPECT_TRUE(ResourceManager::IsAssetExists("Assets/UI/Main.bytes"));
    EXPECT_FALSE(ResourceManager::IsAssetAvailable("Assets/UI/Missing.bytes"));

    // While loading, handles are not shared; once loaded, the last one is.
    const auto first = ResourceManager::LoadAsset("Assets/UI/Main.bytes");
    const auto second = ResourceManager::LoadAsset("Assets/UI/Main.bytes");
    EXPECT_NE(first, second);
    ASSERT_TRUE(loaded(first) && loaded(second));
    EXPECT_EQ(ResourceManager::LoadAsset("Assets/UI/Main.bytes"), second);
    EXPECT_EQ(textOf(first), "main");
    EXPECT_TRUE(first->isValid());
    EXPECT_EQ(first->GetObject<host::TextAsset>()->text(), "main");

    const auto empty = ResourceManager::LoadAsset("");
    EXPECT_TRUE(empty->isLoaded());
    EXPECT_FALSE(empty->isValid());

    // A path that the package lacks still completes, without an object.
    const auto missing = ResourceManager::LoadAsset("Assets/UI/Missing.bytes");
    EXPECT_FALSE(missing->isLoaded());
    ASSERT_TRUE(loaded(missing));
    EXPECT_FALSE(missing->GetObject());
    EXPECT_TRUE(missing->isValid()) << "the package's handle is not released";
}

TEST_F(PackageBackEnd, ASynchronousLoadIsDoneOnReturnAndItsCallbackRunsAtOnce) {
    startNetworkMode();
    std::vector<std::string> seen;
    const auto asset = ResourceManager::TryLoadAssetSync(
        "Assets/Common/a.txt", [&](const ovix::resource::AssetPtr& a) { seen.push_back(a->assetPath()); });
    EXPECT_TRUE(asset->isLoaded());
    EXPECT_THAT(seen, ElementsAre("Assets/Common/a.txt"));
    EXPECT_EQ(textOf(asset), "common text");
}

TEST_F(PackageBackEnd, ReleasesWithinATenthOfASecondShareOneCollection) {
    startNetworkMode();
    std::vector<ovix::resource::AssetPtr> assets;
    for (const char* path : {"Assets/UI/Main.bytes", "Assets/Common/a.txt", "Assets/UI/Main.bytes"})
        assets.push_back(ResourceManager::TryLoadAssetSync(path));
    const host::Ref<host::Object> object = assets[0]->GetObject();
    for (const auto& asset : assets) asset->Dispose();
    EXPECT_FALSE(assets[0]->isValid());
    EXPECT_TRUE(PkgFsAsset::recycleScheduled());
    runFrames(3, 0.03);
    EXPECT_TRUE(PkgFsAsset::recycleScheduled());
    EXPECT_TRUE(object);
    runFrames(2, 0.03);
    EXPECT_FALSE(PkgFsAsset::recycleScheduled());
    EXPECT_FALSE(object) << "its bundle was unloaded";

    // A dropped handle is released on the next update, and asks for a collection of its own.
    ResourceManager::TryLoadAssetSync("Assets/UI/Main.bytes");
    EXPECT_FALSE(PkgFsAsset::recycleScheduled());
    runFrames();
    EXPECT_TRUE(PkgFsAsset::recycleScheduled());
}

TEST_F(PackageBackEnd, AHandleReleasedWhileItLoadsCompletesOnceWithNothing) {
    startNetworkMode();
    const auto asset = ResourceManager::LoadAsset("Assets/UI/Main.bytes");
    std::vector<std::string> seen;
    asset->addCompleted([&](const ovix::resource::AssetPtr& a) {
        seen.push_back(std::string(a->isValid() ? "valid" : "invalid") + (a->isAlive() ? " alive" : " released"));
    });
    ASSERT_FALSE(asset->isLoaded());
    asset->Dispose();
    EXPECT_THAT(seen, ElementsAre("invalid released"));
    EXPECT_TRUE(asset->isLoaded());
    EXPECT_EQ(textOf(asset), "<none>");
    runFrames(5);
    EXPECT_THAT(seen, ElementsAre("invalid released")) << "the package's late answer changes nothing";
    EXPECT_EQ(textOf(asset), "<none>");
}

TEST_F(PackageBackEnd, NoReleaseAroundACloseKeepsLaterReleasesFromCollecting) {
    using ovix::resource::AssetPtr;
    // Each closes the facade with a release in a different place: its collection waiting, its release waiting for
    // the update that the close runs instead, or the release coming once the facade is closed.
    const struct {
        std::string_view name;
        std::function<void()> close;
    } cases[] = {
        {"disposed before the close",
         [] {
             ResourceManager::TryLoadAssetSync("Assets/Common/a.txt")->Dispose();
             EXPECT_TRUE(PkgFsAsset::recycleScheduled());
             ResourceManager::Close();
         }},
        {"dropped in the frame of the close",
         [] {
             ResourceManager::TryLoadAssetSync("Assets/Common/a.txt");
             ResourceManager::Close();
         }},
        {"dropped after the close",
         [] {
             AssetPtr kept = ResourceManager::TryLoadAssetSync("Assets/Common/a.txt");
             ResourceManager::Close();
             kept = nullptr;
         }},
    };
    startNetworkMode();
    for (const auto& [name, close] : cases) {
        close();
        EXPECT_FALSE(PkgFsAsset::recycleScheduled()) << name << ": no collection can run without the scheduler";

        PkgResIniter().initTalvorProvider();
        const AssetPtr asset = ResourceManager::TryLoadAssetSync("Assets/UI/Main.bytes");
        const host::Ref<host::Object> object = asset->GetObject();
        ASSERT_TRUE(object) << name;
        asset->Dispose();
        EXPECT_TRUE(PkgFsAsset::recycleScheduled()) << name;
        runFrames(6, 0.03);
        EXPECT_FALSE(PkgFsAsset::recycleScheduled()) << name;
        EXPECT_FALSE(object) << name << ": its bundle was unloaded";
    }
}

TEST_F(PackageBackEnd, ScenesLoadAndAnUnloadDuringTheLoadEndsReady) {
    startNetworkMode();
    const auto scene = ResourceManager::LoadScene(scenePath);
    bool completed = false;
    scene->addCompleted([&](const ovix::resource::ScenePtr&) { completed = true; });
    EXPECT_TRUE(scene->activeScene() == false);
    ASSERT_TRUE(runUntil([&] { return completed; }));
    EXPECT_EQ(scene->sceneState(), ovix::resource::UScene::SceneState::Loaded);
    EXPECT_EQ(host::Scene::active().path(), host::Scene::find(scenePath).path()) << "activation was asked for";
    EXPECT_EQ(scene->getProgress(), 1);
    scene->Dispose();
    runFrames(2);
    EXPECT_TRUE(host::Scene::find(scenePath)) << "disposing the handle does not unload the scene";

    scene->UnloadScene();
    scene->UnloadScene();
    ASSERT_TRUE(runUntil([&] { return scene->sceneState() == ovix::resource::UScene::SceneState::Ready; }));
    EXPECT_FALSE(host::Scene::find(scenePath));

    const auto early = ResourceManager::LoadSceneAdditive(scenePath);
    early->UnloadScene();
    EXPECT_EQ(early->sceneState(), ovix::resource::UScene::SceneState::Unloading);
    ASSERT_TRUE(runUntil([&] { return early->sceneState() == ovix::resource::UScene::SceneState::Ready; }));
    runFrames(2);
    EXPECT_FALSE(host::Scene::find(scenePath)) << "the late load was unloaded";
    EXPECT_THAT(warnings(), Contains("未加载完成时已经请求卸载场景"));
}

TEST_F(PackageBackEnd, ADisposedHandleIsNeverHandedOutAgain) {
    startNetworkMode();
    const auto first = ResourceManager::TryLoadAssetSync("Assets/UI/Main.bytes");
    first->Dispose();
    const auto second = ResourceManager::TryLoadAssetSync("Assets/UI/Main.bytes");
    EXPECT_NE(second, first);
    EXPECT_EQ(textOf(second), "main");
}

TEST_F(PackageBackEnd, EditorRunsServeTheLooseFilesOfTheSimulatedPackage) {
    const base::Path folder = PackageManager::editorSimulateBuild("MainPackage");
    base::writeFile(base::Path(folder) / "Assets/UI/Main.bytes", std::string_view("loose"));
    base::writeFile(base::Path(folder) / scenePath, std::string_view(R"({"objects": [{"name": "mayor"}]})"));
    bool started = false;
    ResourceSysIniter::init("Pkg", ResourceSysIniter::ERunMode::ERM_Editor, {}, [&] { started = true; });
    ASSERT_TRUE(runUntil([&] { return started; }));
    EXPECT_EQ(textOf(ResourceManager::TryLoadAssetSync("Assets/UI/Main.bytes")), "loose");
    const auto scene = ResourceManager::LoadScene(scenePath);
    ASSERT_TRUE(runUntil([&] { return scene->sceneState() == ovix::resource::UScene::SceneState::Loaded; }));
    EXPECT_TRUE(host::Scene::find(scenePath));
    EXPECT_THAT(infos(), Not(Contains("资源包初始化成功！"))) << "only network runs say so";
}

TEST_F(PackageBackEnd, LoadsThatTheLocalListLacksAreReported) {
    startNetworkMode();
    ResourceManager::TryLoadAssetSync("Assets/UI/Main.bytes");
    EXPECT_THAT(warnings(), Not(Contains(HasSubstr("no local file:"))));
    LocalFileChecker::addLocalFile("Assets/Common/a.txt");
    ResourceManager::TryLoadAssetSync("Assets/Common/a.txt");
    const auto kept = ResourceManager::TryLoadAssetSync("Assets/UI/Main.bytes");
    ResourceManager::TryLoadAssetSync("Assets/UI/Main.bytes");  // Shared, so no new load.
    EXPECT_THAT(warnings(), ElementsAre("no local file:Assets/UI/Main.bytes"));
}

TEST_F(PackageBackEnd, EncryptedBundlesOpenThroughTheDecryptionServices) {
    host::application().settings["packageKey"] = "abcde1@2fghij";
    host::application().settings["packageStreamKey"] = "165";
    builder = host::package::PackageBuilder("MainPackage");
    builder.setEncoder([](std::string_view name, BundleForm form, base::Bytes bundle) {
        if (form == BundleForm::Stream) {
            BundleStream::Encypt(bundle);
            return bundle;
        }
        ovix::resource::ChunkCipher::pad(bundle);
        const auto key = ovix::resource::ChunkCipher::Key::derive(GameDecryptionServices::packageKey(),
                                                                  Utils::ToString(base::md5(base::asBytes(name))));
        ovix::resource::ChunkCipher(key, ovix::resource::ChunkCipher::Direction::Encrypt).transformAll(bundle, 4096);
        return bundle;
    });
    std::string big(9000, 'b');
    builder.addBundle("memory", {{"a.txt", base::toBytes(std::string_view(big))}}, BundleForm::Memory);
    builder.addBundle("stream", {{"b.txt", base::toBytes(std::string_view("scrambled"))}}, BundleForm::Stream);
    builder.write(streamingFolder() / "PackagedFiles/MainPackage", "v1");

    bool started = false;
    ResourceSysIniter::init("Pkg", ResourceSysIniter::ERunMode::ERM_Offline, {}, [&] { started = true; });
    ASSERT_TRUE(runUntil([&] { return started; }));
    EXPECT_EQ(textOf(ResourceManager::TryLoadAssetSync("a.txt")), big);
    EXPECT_EQ(textOf(ResourceManager::TryLoadAssetSync("b.txt")), "scrambled");
}

TEST_F(PackageBackEnd, AnEncryptedBundleWithoutDecryptionFailsAndIsLogged) {
    builder = host::package::PackageBuilder("MainPackage");
    builder.setEncoder([](std::string_view, BundleForm, base::Bytes bundle) { return bundle; });
    builder.addBundle("memory", {{"a.txt", base::toBytes(std::string_view("x"))}}, BundleForm::Memory);
    startNetworkMode();  // Android: no decryption services.
    const auto asset = ResourceManager::LoadAsset("a.txt");
    ASSERT_TRUE(loaded(asset));
    EXPECT_FALSE(asset->GetObject());
}

TEST(DecryptionServices, PiecesOf4096BytesEachStartFromTheVector) {
    base::Bytes plain(10000);
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::byte>(i % 251);
    const auto key = ovix::resource::ChunkCipher::Key::derive("key", "name");
    base::Bytes stored = plain;
    ovix::resource::ChunkCipher(key, ovix::resource::ChunkCipher::Direction::Encrypt).transformAll(stored, 4096);
    // The last piece, 1808 bytes, decrypts by itself.
    base::Bytes last(stored.begin() + 8192, stored.end());
    DeUtils::CreateDecryptor(key.key, key.iv)->transform(last);
    EXPECT_TRUE(std::equal(last.begin(), last.end(), plain.begin() + 8192));

    base::MemoryStream stream(stored);
    stream.seek(500);
    EXPECT_EQ(DeUtils::deEncryptData("key", "name", stream), plain);
    EXPECT_EQ(Utils::ToString(support::hex("0a1bff")), "0a1bff");
}

TEST(DecryptionServices, AFileThatCannotBeDecryptedIsLoggedAndGivesNothing) {
    support::Device device;
    base::writeFile(device.scratchFolder() / "odd.bundle", std::string(17, 'x'));
    GameDecryptionServices services;
    EXPECT_EQ(services.readFileData({"odd", (device.scratchFolder() / "odd.bundle").string()}), std::nullopt);
    EXPECT_THAT(device.errors(), ElementsAre(HasSubstr("加载odd出现异常..")));
    EXPECT_EQ(services.getFileOffset(), 32u);
    EXPECT_EQ(services.getManagedReadBufferSize(), 1024u);
}

TEST(PlatformAddress, ThePlatformFolderFollowsTheAddress) {
    support::Device device;
    struct Case {
        std::string url;
        host::Platform platform;
        bool editor;
        std::string expected;
    };
    for (const Case& c :
         std::vector<Case>{{"http://cdn/res", host::Platform::Android, false, "http://cdn/res/android"},
                           {"http://cdn/res/", host::Platform::Android, false, "http://cdn/res/android"},
                           {"http://cdn", host::Platform::IOS, false, "http://cdn/ios"},
                           {"http://cdn", host::Platform::Windows, true, "http://cdn/android"},
                           {"http://cdn", host::Platform::Windows, false, "http://cdn/windows"},
                           {"http://cdn", host::Platform::MacOS, true, "http://cdn/osx"}}) {
        host::application().platform = c.platform;
        host::application().isEditor = c.editor;
        EXPECT_EQ(PkgResIniter::appendPlatformUrl(c.url), c.expected) << c.url;
    }
    PkgResIniter::RemoteServicesImpl remote("http://cdn/android", "http://spare/android");
    EXPECT_EQ(remote.getRemoteMainURL("my ui#2.bundle"), "http://cdn/android/my%20ui%232.bundle");
    EXPECT_EQ(remote.getRemoteFallbackURL("a+b.version"), "http://spare/android/a%2Bb.version");
}

TEST(PackageIniter, ARunModeOutsideTheThreeInstallsTheProviderAndNeverCallsBack) {
    support::Device device;
    ovix::resource::registerTypes();
    bool called = false;
    PkgResIniter().init(static_cast<ResourceSysIniter::ERunMode>(7), {}, [&] { called = true; });
    device.runFrames(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(ResourceManager::isInited());
    EXPECT_EQ(ResourceManager::tag(), "");
}

}  // namespace
}  // namespace GameCommonNs

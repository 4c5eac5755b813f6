#include "host/app/log.h"
#include "host/assets/asset.h"
#include "host/math/random.h"
#include "resource/core/job_scheduler.h"
#include "resource/core/resource_manager.h"
#include "resource/providers/builtin_asset_provider.h"
#include "resource/providers/editor_asset_provider.h"
#include "support/host_test.h"

namespace ovix::resource {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Writes down what the providers tell it.
class RecordingAnalyzer final : public IAssetsAnalyzer {
public:
    std::vector<std::string> events;

    void OnAssetOpen(std::string_view path) override { events.push_back("open " + std::string(path)); }
    void OnAssetAccess(std::string_view path) override { events.push_back("access " + std::string(path)); }
    void OnAssetClose(std::string_view path) override { events.push_back("close " + std::string(path)); }
    void Begin() override {}
    void End() override {}
    void update() override {}
};

class ManifestListener final : public EmptyAssetProviderListener {
public:
    void OnSetManifest() override { throw base::FormatError("no listener today"); }
};

std::string text(const std::optional<base::Bytes>& bytes) {
    return bytes ? std::string(reinterpret_cast<const char*>(bytes->data()), bytes->size()) : "<none>";
}

class LocalProviderTest : public support::HostTest {
protected:
    std::shared_ptr<RecordingAnalyzer> analyzer = std::make_shared<RecordingAnalyzer>();

    void SetUp() override {
        JobScheduler::Initialize();
        ResourceManager::setAnalyzer(analyzer);
        eachFrame = [] { ResourceManager::update(); };
    }

    void write(const base::Path& path, std::string_view content) {
        base::createParentFolders(path);
        base::writeFile(path, content);
    }
};

TEST_F(LocalProviderTest, BuiltinAssetsLoadWithoutTheirPrefixButReadTheirBytesWithIt) {
    write(builtinFolder() / "Textures" / "a.txt", "object");
    write(builtinFolder() / "Assets" / "Textures" / "a.bytes", "bytes");
    const auto provider = std::make_shared<BuiltinAssetProvider>();
    ResourceManager::setProvider(provider);

    auto asset = ResourceManager::LoadAsset("Assets/Textures/a");
    EXPECT_FALSE(asset->isLoaded()) << "asynchronous unless asked otherwise";
    EXPECT_EQ(ResourceManager::LoadAsset("Assets/Textures/a"), asset);
    runFrames();
    ASSERT_TRUE(asset->isLoaded());
    EXPECT_EQ(asset->GetObject<host::TextAsset>()->text(), "object");
    EXPECT_EQ(text(asset->ReadAllBytes()), "bytes");

    const auto now = ResourceManager::TryLoadAssetSync("Assets/missing");
    EXPECT_TRUE(now->isLoaded());
    EXPECT_FALSE(now->GetObject());
    EXPECT_EQ(text(now->ReadAllBytes()), "<none>");

    asset->Dispose();
    const auto fresh = ResourceManager::LoadAsset("Assets/Textures/a");
    EXPECT_NE(fresh, asset) << "a disposed handle is not handed out, though someone still holds it";
    EXPECT_TRUE(fresh->isAlive());
    EXPECT_THAT(analyzer->events,
                ElementsAre("open Assets/Textures/a", "access Assets/Textures/a", "open Assets/missing",
                            "close Assets/Textures/a", "open Assets/Textures/a"));
    EXPECT_THAT(infos(), testing::Contains("UBuiltinAsset Assets/Textures/a released [True]"));
}

TEST_F(LocalProviderTest, ADroppedBuiltinHandleReportsItsCloseOnTheNextUpdate) {
    ResourceManager::setProvider(std::make_shared<BuiltinAssetProvider>());
    ResourceManager::TryLoadAssetSync("Assets/gone");
    EXPECT_THAT(analyzer->events, ElementsAre("open Assets/gone"));
    EXPECT_THAT(infos(), testing::Contains("UBuiltinAsset Assets/gone released [False]"));
    runFrames();
    EXPECT_THAT(analyzer->events, ElementsAre("open Assets/gone", "close Assets/gone"));
}

TEST_F(LocalProviderTest, EditorFilesCompleteAfterTheDrawnDelayAndFoldersListTheirFiles) {
    std::filesystem::current_path(scratchFolder());
    write("Assets/ui/main.bytes", "main");
    write("Assets/ui/main.bytes.meta", "side");
    write("Assets/ui/a/z.png", "zz");
    write("Assets/ui/b/y.png", "y");
    const auto provider = std::make_shared<EditorAssetProvider>(0.5f, 0.5f);
    ResourceManager::setProvider(provider);

    const auto file = ResourceManager::LoadAsset("Assets/ui/main.bytes");
    runFrames(20);
    EXPECT_FALSE(file->isLoaded());
    runFrames(20);
    EXPECT_TRUE(file->isLoaded());
    EXPECT_FALSE(file->isValid());
    EXPECT_FALSE(file->GetObject());
    EXPECT_EQ(text(file->ReadAllBytes()), "main");
    EXPECT_TRUE(ResourceManager::TryLoadAssetSync("Assets/ui/a/z.png")->isLoaded());

    const auto folder = ResourceManager::LoadAsset("Assets/ui");
    ASSERT_TRUE(folder->isLoaded());
    EXPECT_TRUE(folder->isValid());
    EXPECT_TRUE(folder->isAvailable());
    const base::Value value = folder->GetValue();
    const auto* list = value.getIf<FileListManifest>();
    ASSERT_TRUE(list);
    std::vector<std::string> names;
    for (const auto& entry : list->files) names.push_back(base::format("{0}:{1}", entry.name, entry.size));
    EXPECT_THAT(names, ElementsAre("Assets/ui/main.bytes:4", "Assets/ui/a/z.png:2", "Assets/ui/b/y.png:1"));

    const auto missing = ResourceManager::LoadAsset("Assets/none");
    EXPECT_TRUE(missing->isLoaded());
    EXPECT_FALSE(missing->isValid());
    EXPECT_EQ(provider->GetAsset("", nullptr, EAssetHints::None), nullptr);

    file->Dispose();
    EXPECT_NE(ResourceManager::LoadAsset("Assets/ui/main.bytes"), file) << "a disposed handle is not handed out";

    provider->Close();
    EXPECT_FALSE(folder->isAlive());
    EXPECT_FALSE(file->isAlive());
}

TEST_F(LocalProviderTest, AnEditorFileWithoutDelayCompletesAtOnce) {
    std::filesystem::current_path(scratchFolder());
    write("a.txt", "a");
    ResourceManager::setProvider(std::make_shared<EditorAssetProvider>(0, 0));
    EXPECT_TRUE(ResourceManager::LoadAsset("a.txt")->isLoaded());
}

TEST_F(LocalProviderTest, BothAnswerAsIfEveryBundleWereThere) {
    std::filesystem::current_path(scratchFolder());
    write("Assets/x.bytes", "x");
    ResourceManager::SetListener(std::make_shared<ManifestListener>());
    const std::vector<std::shared_ptr<LocalAssetProvider>> providers{std::make_shared<BuiltinAssetProvider>(),
                                                                     std::make_shared<EditorAssetProvider>(0, 0)};
    for (const auto& provider : providers) {
        bool ready = false;
        provider->addCompleted([&] { ready = true; });
        EXPECT_TRUE(ready);
        int completions = 0;
        EXPECT_THAT(provider->EnsureBundles({}, [&] { ++completions; }), IsEmpty());
        EXPECT_EQ(completions, 1);
        EXPECT_TRUE(provider->IsBundleAvailable("any"));
        EXPECT_TRUE(provider->IsAssetExists("Assets/x.bytes"));
        EXPECT_FALSE(provider->IsAssetAvailable("Assets/y.bytes"));
        EXPECT_TRUE(provider->GetFileSystem("x")->Exists("Assets/x.bytes"));
        EXPECT_EQ(provider->build(), 0);
        provider->Open({});
    }
    EXPECT_EQ(providers[0]->Find("a"), "builtin");
    EXPECT_EQ(providers[1]->Find("a"), "project");
    EXPECT_THAT(warnings(), ElementsAre("OnSetManifest exception\nno listener today",
                                        "OnSetManifest exception\nno listener today"));

    const auto fail = [] { throw base::FormatError("late"); };
    providers[0]->EnsureBundles({}, fail);
    EXPECT_THAT(errors(), ElementsAre("EnsureBundles exception\nlate"));
    EXPECT_THROW(providers[1]->EnsureBundles({}, fail), base::FormatError);
}

TEST_F(LocalProviderTest, ScenesGoThroughTheirStepsWithoutAnEngineScene) {
    std::filesystem::current_path(scratchFolder());
    write("Assets/level.scene", "{}");
    ResourceManager::setProvider(std::make_shared<EditorAssetProvider>(0, 0));
    const auto scene = ResourceManager::LoadScene("Assets/level.scene");
    bool loaded = false;
    scene->addCompleted([&](const ScenePtr&) { loaded = true; });
    runFrames(3);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(scene->sceneState(), UScene::SceneState::Loaded);

    std::vector<AssetPtr> live;
    ResourceManager::CollectAssets(live);
    EXPECT_EQ(live.size(), 1u);
}

}  // namespace
}  // namespace ovix::resource

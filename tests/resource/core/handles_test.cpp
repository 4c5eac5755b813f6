/*
 * Checks when bundles, batches, pooled templates and scenes complete, in what order their
 * callbacks run, and what a release takes away with it. The test bundle finishes inside its own
 * Load call, so a test sets the order of completion by choosing which bundle it loads first, or
 * leaves that order to LoadSync. Scenes need frames to pass, which runFrames supplies. The fixture
 * registers the types and starts the scheduler before the test body runs.
 */
#include "resource/core/asset_batch.h"
#include "resource/core/bundle.h"
#include "resource/core/scene.h"
#include "resource/tools/stub_provider.h"
#include "resource/tools/template_pool.h"
#include "resource/types.h"
#include "support/host_test.h"
#include "test_asset.h"

namespace ovix::resource {
namespace {

using testing::ElementsAre;

/// A bundle whose content is in as soon as it is loaded.
class TestBundle final : public UBundle {
public:
    static std::shared_ptr<TestBundle> make(std::string name) {
        auto info = std::make_shared<Manifest::BundleInfo>();
        info->name = std::move(name);
        return std::shared_ptr<TestBundle>(new TestBundle(std::move(info)));
    }

    void Load(std::shared_ptr<base::Stream>) override { markLoaded(); }
    AssetPtr CreateAsset(std::string_view, const base::Type*, bool, EAssetHints) override { return nullptr; }

    // Counts calls rather than keeping a flag, so that a second release would show up as 2.
    int releases = 0;
    // Borrowed from the test, which must keep the vector alive while bundles load; null means that
    // the order is not recorded.
    std::vector<std::string>* loads = nullptr;

private:
    using UBundle::UBundle;
    void OnRelease() override {
        ++releases;
        // The base call must stay: it passes the release on to the dependencies, which the first
        // test sees as b->releases going to 1.
        UBundle::OnRelease();
    }
    void _loadSelf() override {
        // The name goes in before Load completes the bundle, so the list shows the order in which
        // the bundles' own content was loaded.
        if (loads) loads->push_back(name());
        Load(nullptr);
    }
};

struct Handles : support::HostTest {
    Handles() {
        registerTypes();
        JobScheduler::Initialize();
    }
};

TEST_F(Handles, ABundleCompletesOnceItsDependenciesAreInAndReleasesThemWithItself) {
    const auto a = TestBundle::make("a");
    const auto b = TestBundle::make("b");
    EXPECT_TRUE(a->AddDependency(b));
    // A dependency counts once, and a bundle can't wait for itself, since it would then never
    // complete; both attempts answer false.
    EXPECT_FALSE(a->AddDependency(b));
    EXPECT_FALSE(a->AddDependency(a));
    std::vector<std::string> completed;
    a->addCompleted([&](const BundlePtr& bundle) { completed.push_back(bundle->name()); });
    a->Load(nullptr);
    EXPECT_TRUE(completed.empty()) << "b is not in yet";
    b->Load(nullptr);
    EXPECT_THAT(completed, ElementsAre("a"));

    // Taking one reference and giving it back leaves none, which releases a; a in turn gives up
    // its reference to b, and b goes too.
    a->AddRef();
    a->RemoveRef();
    EXPECT_EQ(a->releases, 1);
    EXPECT_EQ(b->releases, 1) << "a held the only reference";
    // An explicit Release on a bundle already released must not run OnRelease again, and such a
    // bundle takes on no further dependencies.
    a->Release();
    EXPECT_EQ(a->releases, 1);
    EXPECT_FALSE(a->AddDependency(TestBundle::make("c")));
}

TEST_F(Handles, ALoadInOneGoTakesTheDependenciesFirstAndAReleasedBundleDropsItsWaiters) {
    std::vector<std::string> loads;
    const auto a = TestBundle::make("a");
    const auto b = TestBundle::make("b");
    const auto c = TestBundle::make("c");
    for (const auto& bundle : {a, b, c}) bundle->loads = &loads;
    a->AddDependency(b);
    b->AddDependency(c);
    // The chain is a on b on c, so the deepest bundle comes first: c, then b, then a.
    a->LoadSync();
    EXPECT_THAT(loads, ElementsAre("c", "b", "a"));

    const auto pending = TestBundle::make("pending");
    // Nothing loads this dependency, so pending stays incomplete until Release. The callback that
    // was waiting is dropped, and one added afterwards is not run either, which keeps called at 0.
    pending->AddDependency(TestBundle::make("never"));
    int called = 0;
    pending->addCompleted([&](const BundlePtr&) { ++called; });
    pending->Release();
    pending->addCompleted([&](const BundlePtr&) { ++called; });
    EXPECT_EQ(called, 0);
}

TEST_F(Handles, WhateverACallbackThrowsIsLoggedWithItsHandleAndTheNextCallbackRuns) {
    const auto provider = support::StubProvider::install();
    std::string ran;
    const auto asset = TestAsset::make("Assets/a.txt");
    // An int carries no message, so the log falls back to "unknown exception". The std::string
    // thrown by the batch callback gets the same text, as it is no std::exception either.
    asset->addCompleted([](const AssetPtr&) { throw 7; });
    asset->addCompleted([&](const AssetPtr&) { ran += 'a'; });
    const auto batch = ResourceManager::LoadAssets(std::vector<std::string>{"Assets/b.txt"});
    batch->addCompleted([](const std::shared_ptr<UAssets>&) { throw std::string("no message"); });
    batch->addCompleted([&](const std::shared_ptr<UAssets>&) { ran += 'b'; });
    const auto bundle = TestBundle::make("c");
    bundle->addCompleted([](const BundlePtr&) { throw 7; });
    bundle->addCompleted([&](const BundlePtr&) { ran += 'c'; });
    const auto pool = TemplatePool::create({}, "Assets/d.template", 0);
    pool->addCompleted([] { throw 7; });
    pool->addCompleted([&] { ran += 'd'; });
    const auto pooled = pool->GetHandle();
    pooled->addCompleted([](const TemplatePool::HandlePtr&) { throw 7; });
    pooled->addCompleted([&](const TemplatePool::HandlePtr&) { ran += 'e'; });

    // The four completions come in the order of the letters; the last one serves both the pool and
    // its handle, which add d and e. A callback lost behind a throwing one would leave a gap in
    // the string.
    asset->finish();
    provider->finish("Assets/b.txt");
    bundle->Load(nullptr);
    provider->finish("Assets/d.template");
    EXPECT_EQ(ran, "abcde");
    EXPECT_THAT(errors(), ElementsAre("UAsset Exception: Assets/a.txt\nunknown exception",
                                      "UAssets Exception: unknown exception", "UBundle Exception: c\nunknown exception",
                                      "TemplatePool(Assets/d.template) Exception: unknown exception",
                                      "Handle(Assets/d.template) Exception: unknown exception"));
    ResourceManager::setProvider(nullptr);
}

TEST_F(Handles, ASceneLoadsOnceItsFileHasAndAnUnloadDuringTheWaitEndsIt) {
    const auto file = TestAsset::make("Assets/a.scene");
    const auto scene = std::make_shared<UEditorScene>(file);
    int completed = 0;
    scene->addCompleted([&](const ScenePtr&) { ++completed; });
    EXPECT_EQ(scene->Load(), scene);
    EXPECT_EQ(scene->sceneState(), UScene::SceneState::Loading);
    EXPECT_FALSE(scene->activeScene());
    // A second request while the first still waits must not lead to a second completion; completed
    // is checked to be 1 below.
    scene->LoadAdditive();
    file->finish();
    runFrames(3);
    EXPECT_EQ(scene->sceneState(), UScene::SceneState::Loaded);
    EXPECT_EQ(completed, 1);

    // The task ends some frames later, not within the call, so it is looked at both before and
    // after the frames.
    const auto task = scene->UnloadSceneTask();
    EXPECT_FALSE(task->isDone());
    runFrames(3);
    EXPECT_TRUE(task->isDone());
    EXPECT_EQ(scene->sceneState(), UScene::SceneState::Ready);

    const auto late = TestAsset::make("Assets/b.scene");
    const auto waiting = std::make_shared<UEditorScene>(late);
    waiting->Load();
    // The scene is back at Ready at once, although its file is still pending. The file finishing
    // later must not bring the abandoned load back.
    waiting->UnloadScene();
    EXPECT_EQ(waiting->sceneState(), UScene::SceneState::Ready);
    late->finish();
    runFrames(3);
    EXPECT_EQ(waiting->sceneState(), UScene::SceneState::Ready) << "the dropped load stays dropped";
}

}  // namespace
}  // namespace ovix::resource

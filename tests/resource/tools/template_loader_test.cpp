/*
 * Tests the component that loads and instantiates a template, the component that ties an asset's
 * life to an object, and the analyzer that records asset use by frame. The first two are driven by
 * finishing stub assets by hand; a null lookup in the provider afterwards proves that nothing owns
 * the asset any more. The analyzer is driven directly through its timeline and then through the
 * `ResourceManager` hooks.
 */
#include "resource/tools/template_loader.h"

#include "host/assets/asset.h"
#include "resource/tools/asset_handle.h"
#include "resource/tools/assets_analyzer.h"
#include "resource/tools/stub_provider.h"
#include "support/host_test.h"

namespace ovix::resource {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TemplateLoaderTest : public support::HostTest {
protected:
    // GoogleTest builds a new fixture for each test, so no assets or requests carry over from one
    // to the next.
    std::shared_ptr<support::StubProvider> provider = support::StubProvider::install();

    // Position and scale differ from the identity, so a copy at zero with scale one proves that
    // the loader reset them.
    static host::Ref<host::SceneObject> makeTemplate() {
        auto original = host::SceneObject::createTemplate("Lamp");
        original->transform().setLocalPosition({3, 4, 5});
        original->transform().setLocalScale(host::Vec3(2));
        return original;
    }
};

TEST_F(TemplateLoaderTest, InstantiatesTheTemplateAtTheOriginOfItsObject) {
    const auto loader = ResourceManager::Instantiate("Assets/lamp.template");
    EXPECT_EQ(loader->sceneObject().name(), "Template Loader");
    std::vector<std::string> calls;
    loader->addCompleted([&](const host::Ref<TemplateLoader>& done) { calls.push_back(done->target()->name()); });
    EXPECT_FALSE(loader->isLoaded());

    // Completion runs inside this call, so the checks below need no frame in between.
    provider->finish("Assets/lamp.template", makeTemplate());
    ASSERT_TRUE(loader->isLoaded());
    const auto target = loader->target();
    EXPECT_EQ(target->transform().parent(), &loader->transform());
    EXPECT_THAT(target->transform().localPosition(), support::IsNear(host::Vec3(0)));
    EXPECT_THAT(target->transform().localScale(), support::IsNear(host::Vec3(1)));
    // Added after completion, this callback runs at once, which puts "late" second in the list.
    loader->addCompleted([&](const host::Ref<TemplateLoader>&) { calls.push_back("late"); });
    EXPECT_THAT(calls, ElementsAre("Lamp(Clone)", "late"));
}

TEST_F(TemplateLoaderTest, ATemplateThatFailsToLoadCompletesWithoutATarget) {
    const auto owner = host::SceneObject::create("owner");
    const auto loader = TemplateLoader::Load(owner, "Assets/gone.template");
    bool completed = false;
    loader->addCompleted([&](const host::Ref<TemplateLoader>&) { completed = true; });
    // No object is passed, so the asset completes empty. The loader then counts as loaded and
    // calls back, but has no target and logs one error with the path.
    provider->finish("Assets/gone.template");
    EXPECT_TRUE(completed);
    EXPECT_TRUE(loader->isLoaded());
    EXPECT_FALSE(loader->target());
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("Assets/gone.template")));
}

TEST_F(TemplateLoaderTest, DestroyingTheLoaderDropsTheTemplate) {
    const auto loader = TemplateLoader::Load("Assets/lamp.template");
    loader->DestroyAfter(1);
    runFrames(30);
    // The one-second life has not run out after 30 frames, but has after 70.
    EXPECT_TRUE(loader);
    runFrames(40);
    EXPECT_FALSE(loader);
    EXPECT_FALSE(provider->asset("Assets/lamp.template"));
}

TEST_F(TemplateLoaderTest, AnAssetHandleKeepsTheAssetWhileItsObjectLives) {
    const auto owner = host::SceneObject::create("holder");
    // The test keeps no pointer to this asset, so the attached component alone holds it.
    AssetHandle::Attach(owner, provider->GetAsset("Assets/lamp.template", nullptr, EAssetHints::None));
    runFrames(200);
    EXPECT_TRUE(owner) << "no time to live";
    EXPECT_TRUE(provider->asset("Assets/lamp.template"));
    host::destroy(owner);
    runFrames();
    EXPECT_FALSE(provider->asset("Assets/lamp.template"));

    auto lamp = provider->GetAsset("Assets/lamp.template", nullptr, EAssetHints::None);
    provider->finish("Assets/lamp.template", makeTemplate());
    // The exchange empties `lamp`, leaving the new instance as the owner. Otherwise the test's own
    // pointer would keep the asset alive and the last lookup could not be null.
    const auto copy = AssetHandle::CreateInstance(std::exchange(lamp, nullptr), 0.5f);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getComponent<AssetHandle>()->asset()->assetPath(), "Assets/lamp.template");
    runFrames(40);
    EXPECT_FALSE(copy);
    EXPECT_FALSE(provider->asset("Assets/lamp.template"));

    auto plain = std::make_shared<support::StubAsset>("Assets/a.bytes", nullptr);
    // A loaded object that is not a scene object cannot be instantiated, so the result is null.
    plain->finish(host::makeAsset<host::TextAsset>());
    EXPECT_FALSE(AssetHandle::CreateInstance(plain));
}

TEST(AnalyzerTimeline, CountsEventsPerAssetAndFrame) {
    AnalyzerTimeline timeline;
    timeline.Start();
    EXPECT_TRUE(timeline.OpenAsset("a"));
    // The answer is false for an asset that is already open, yet this open still counts:
    // `refCount` reaches 2 below.
    EXPECT_FALSE(timeline.OpenAsset("a"));
    EXPECT_TRUE(timeline.AccessAsset("b"));
    EXPECT_FALSE(timeline.GetFrame(0)) << "the current frame";
    // Ends frame 0 and begins frame 1, so the close lands in a second state of "a".
    timeline.Update();
    timeline.CloseAsset("a");

    const auto& a = *timeline.assets.at("a");
    ASSERT_EQ(a.states.size(), 2u);
    EXPECT_EQ(a.states[0].refCount, 2);
    EXPECT_TRUE(a.states[0].open);
    EXPECT_EQ(a.states[1].frameIndex, 1);
    EXPECT_FALSE(a.states[1].open);
    // Counts start anew with the frame: the two opens of frame 0 are not carried over.
    EXPECT_EQ(a.states[1].refCount, 0);
    EXPECT_FALSE(timeline.assets.at("b")->states[0].open);

    const auto first = timeline.GetFrame(0);
    ASSERT_TRUE(first);
    // Two opens of "a" and one access of "b" make three entries, so index 3 is the first one out
    // of range.
    ASSERT_EQ(first->assetCount(), 3);
    EXPECT_EQ(first->GetAsset(1)->assetPath, "a");
    EXPECT_EQ(first->GetAsset(2)->assetPath, "b");
    EXPECT_THROW(first->GetAsset(3), base::OutOfRangeError);
    EXPECT_EQ(timeline.frames.size(), 2u);
}

TEST_F(TemplateLoaderTest, TheDefaultAnalyzerRecordsOpensUntilItEnds) {
    ResourceManager::createDefAnalyzer("", true);
    EXPECT_FALSE(ResourceManager::GetAnalyzer());

    // The list's path is relative to the project.
    base::createParentFolders(scratchFolder() / "Assets" / "x");
    // `list` is a relative path, so the working directory has to change before the file is written
    // and read.
    std::filesystem::current_path(scratchFolder());
    const base::Path list = "Assets/stats.bytes";
    base::createParentFolders(list);
    const std::string_view recorded = R"({"timeSeconds": 3, "timestamps": [{"time": 1, "assetPath": "Assets/x.png"}]})";
    base::writeFile(list, recorded);
    // The short name leads to "Assets/stats.bytes", as the recorded entry found below shows.
    ResourceManager::createDefAnalyzer("stats", false);
    const auto analyzer = std::dynamic_pointer_cast<DefaultAssetsAnalyzer>(ResourceManager::GetAnalyzer());
    ASSERT_TRUE(analyzer);
    EXPECT_TRUE(analyzer->listData().Contains("Assets/x.png"));
    ResourceManager::createDefAnalyzer("Assets/other", false);
    EXPECT_EQ(ResourceManager::GetAnalyzer(), analyzer) << "an installed analyzer stays";

    ResourceManager::onAssetOpen("Assets/y.png");
    ResourceManager::onAssetAccess("Assets/y.png");
    ResourceManager::update();
    ResourceManager::update();
    EXPECT_EQ(analyzer->timeline().frameIndex(), 2);
    // An open and an access in the same frame give a count of 1, not 2.
    EXPECT_EQ(analyzer->timeline().assets.at("Assets/y.png")->states[0].refCount, 1);

    analyzer->End();
    // After `End` an update no longer moves the frame index, and the analyzer cannot be begun
    // again.
    ResourceManager::update();
    EXPECT_EQ(analyzer->timeline().frameIndex(), 2);
    EXPECT_THROW(analyzer->Begin(), base::NotSupportedError);
    EXPECT_EQ(base::readTextFile(list), recorded) << "nothing is written back";
}

}  // namespace
}  // namespace ovix::resource

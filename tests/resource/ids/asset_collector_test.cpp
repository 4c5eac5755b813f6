#include "resource/ids/asset_collector.h"

#include "resource/ids/editor_asset_res_util.h"
#include "resource/tools/stub_provider.h"
#include "support/host_test.h"

namespace ovix::resource {
namespace {

using testing::ElementsAre;
using testing::Optional;

class ResIdTableTest : public support::HostTest {
protected:
    /// Makes the scratch folder the project.
    void project(const std::vector<std::string>& files) {
        for (const auto& file : files) {
            base::createParentFolders(scratchFolder() / file);
            base::writeFile(scratchFolder() / file, std::string_view("x"));
        }
        std::filesystem::current_path(scratchFolder());
    }
};

TEST_F(ResIdTableTest, LooksIdsUpByTheirDecimalKeyInTheInstalledTable) {
    auto paths = std::make_shared<EditorAssetResUtil::PathDic>();
    EditorAssetResUtil::setPathDic(paths);
    (*paths)["3_12_21"] = "Assets/cfg/item.bytes";
    EXPECT_THAT(EditorAssetResUtil::getPathByResId(3, 12, 21), Optional(std::string("Assets/cfg/item.bytes")))
        << "the table is shared, not copied";
    EXPECT_EQ(EditorAssetResUtil::getPath(3, 12, 22, "hero"), std::nullopt);
    EXPECT_THAT(errors(), ElementsAre("资源路径不存在 :3,12,22 debugLog:hero"));

    const auto manifest = EditorAssetResUtil::fromResIdPaths({{"1_1_1", "Assets/a"}, {"1_1_1", "Assets/b"}});
    EXPECT_EQ(manifest->at("1_1_1"), "Assets/a") << "the first of a repeated key wins";
}

TEST_F(ResIdTableTest, TheEditorScanKeepsTheDigitsAsNamedAndTheFirstOfTwoClashingNames) {
    project({"Assets/_res/01_ui/2_icons/007_sword.png", "Assets/_res/01_ui/2_icons/007_sword.png.meta",
             "Assets/_res/01_ui/2_icons/007b.png", "Assets/_res/01_ui/2_icons/notes.txt",
             "Assets/_res/01_ui/extra/9.png", "Assets/_res/misc/1/1.png", "Assets/_res/3/4/5/6.png"});
    EXPECT_THAT(EditorAssetResUtil::getPathByResId(1, 2, 7), std::nullopt) << "01_2_007 is not 1_2_7";
    const auto& table = *EditorAssetResUtil::editorPathDic();
    EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(table.at("01_2_007"), "Assets/_res/01_ui/2_icons/007_sword.png");
    EXPECT_THAT(errors(), ElementsAre("资源 01_2_007 命名重复"));

    EditorAssetResUtil::clearPathDic();
    EXPECT_FALSE(EditorAssetResUtil::editorPathDic());
}

TEST_F(ResIdTableTest, WithoutTableOrProjectTheLookupThrows) {
    std::filesystem::current_path(scratchFolder());
    EXPECT_THROW(EditorAssetResUtil::getPathByResId(1, 1, 1), base::FileNotFoundError);
}

class AssetCollectorTest : public support::HostTest {
protected:
    std::shared_ptr<support::StubProvider> provider = support::StubProvider::install();

    void SetUp() override {
        auto paths = std::make_shared<EditorAssetResUtil::PathDic>();
        for (int res = 1; res <= 3; ++res) (*paths)[base::format("2_1_{0}", res)] = base::format("Assets/m{0}", res);
        EditorAssetResUtil::setPathDic(std::move(paths));
    }
};

TEST_F(AssetCollectorTest, CountsWhatIsStillLoading) {
    AssetCollector collector;
    EXPECT_EQ(collector.getLoadPercent(), 1);
    EXPECT_FALSE(collector.hasLoadingAsset());

    for (int res = 1; res <= 3; ++res) collector.addAsset(Game::ResId::mk(2, 1, res), "map");
    collector.addAsset(Game::ResId::mk(2, 1, 1), "again");
    collector.addAsset(Game::ResId::Empty());
    EXPECT_EQ(provider->requests.size(), 3u) << "each id is requested once";

    provider->finish("Assets/m2");
    EXPECT_EQ(collector.getCurrentCount(), 2);
    EXPECT_EQ(collector.getTotalAssetCount(), 3);
    EXPECT_FLOAT_EQ(collector.getLoadPercent(), 1.0f / 3);

    collector.addAssetPath("Assets/loose");
    provider->finish("Assets/loose");
    EXPECT_FALSE(provider->asset("Assets/loose")) << "a path's handle is not kept once complete";
    provider->finish("Assets/m1");
    provider->finish("Assets/m3");
    EXPECT_FALSE(collector.hasLoadingAsset());
    EXPECT_EQ(collector.getTotalAssetCount(), 4);
    EXPECT_TRUE(provider->asset("Assets/m1")) << "handles requested by id stay";
}

TEST_F(AssetCollectorTest, NeitherMissingIdsNorLoadedHandlesCount) {
    AssetCollector collector;
    collector.addAsset(Game::ResId::mk(9, 9, 9), "boss");
    EXPECT_THAT(errors(), ElementsAre("资源路径不存在 :9,9,9 debugLog:boss"));

    const auto loaded = provider->GetAsset("Assets/m1", nullptr, EAssetHints::None);
    provider->finish("Assets/m1");
    collector.addAsset(Game::ResId::mk(2, 1, 1));
    EXPECT_EQ(collector.getTotalAssetCount(), 0);
    EXPECT_EQ(collector.getLoadPercent(), 1);
}

TEST_F(AssetCollectorTest, ACollectorThatGoesFirstIsNotCalledBack) {
    auto collector = std::make_unique<AssetCollector>();
    collector->addAssetPath("Assets/m1");
    const auto pending = provider->asset("Assets/m1");
    collector.reset();
    provider->finish("Assets/m1");
    EXPECT_TRUE(pending->isLoaded());
}

}  // namespace
}  // namespace ovix::resource

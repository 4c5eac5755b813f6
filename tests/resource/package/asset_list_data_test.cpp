#include "resource/core/asset_list_data.h"

#include "support/host_test.h"

namespace GameCommonNs {
namespace {

using testing::ElementsAre;

TEST(PackageAssetList, RepeatedPathsStayEntriesButCountOnceAsKeys) {
    const auto list = AssetListData::ReadFromEx(R"({"timeSeconds": 12.5, "timestamps": [
        {"time": 1, "assetPath": "Assets/a.bytes"}, {"time": 2, "assetPath": "Assets/a.bytes"},
        {"time": 3, "assetPath": "Assets/b.bytes"}]})");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->timeSeconds, 12.5f);
    EXPECT_EQ(list->timestamps.size(), 3u);
    std::vector<std::string> seen;
    list->foreachAllAssets([&](const std::string& path) { seen.push_back(path); });
    EXPECT_THAT(seen, ElementsAre("Assets/a.bytes", "Assets/b.bytes"));
    EXPECT_TRUE(list->Contains("Assets/b.bytes"));
    EXPECT_FALSE(list->Contains("Assets/c.bytes"));
    list->foreachAllAssets(nullptr);
}

TEST(PackageAssetList, WhatIsNoListGivesNothing) {
    for (const std::string_view text : {"", "not json", "[1, 2]", "null", R"({"timestamps": 5})"})
        EXPECT_FALSE(AssetListData::ReadFromEx(text)) << text;
}

TEST(PackageAssetList, AWrittenListReadsBackAndAMissingFileIsNone) {
    const support::TempFolder folder;
    AssetListData list;
    list.timestamps.push_back({4, "Assets/x.bytes"});
    AssetListData::WriteTo(folder / "list.bytes", &list);
    const auto read = AssetListData::ReadFrom(folder / "list.bytes");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->timeSeconds, 30);
    EXPECT_TRUE(read->Contains("Assets/x.bytes"));
    EXPECT_FALSE(AssetListData::ReadFrom(folder / "missing.bytes"));
    AssetListData::WriteTo(folder / "empty.bytes", nullptr);
    EXPECT_TRUE(AssetListData::ReadFrom(folder / "empty.bytes")->timestamps.empty());
}

}  // namespace
}  // namespace GameCommonNs

#include "host/package/package_manifest.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "base/error.h"

namespace host::package {
namespace {

PackageManifest parsed(const std::vector<PackageAsset>& assets, int bundles = 2) {
    PackageManifest manifest;
    manifest.packageName = "MainPackage";
    manifest.packageVersion = "v1";
    for (int i = 0; i < bundles; ++i) manifest.bundleList.push_back({"b" + std::to_string(i), std::string(64, 'a')});
    manifest.assetList = assets;
    return PackageManifest::parse(manifest.text(), "MainPackage");
}

TEST(PackageManifest, FindsAssetsWhateverTheirCaseAndSlashesAndTheFirstOfTwinsWins) {
    const PackageManifest manifest =
        parsed({{"Assets/UI/Main.bytes", 0}, {"assets\\ui\\MAIN.bytes", 1}, {"Assets\\Data\\x.txt", 1}});
    const struct {
        std::string_view location;
        int bundle;  // -1: not found
    } cases[] = {
        {"Assets/UI/Main.bytes", 0},
        {"assets/ui/main.bytes", 0},
        {"ASSETS\\UI\\MAIN.BYTES", 0},
        {"assets/data/X.TXT", 1},
        {"Assets/UI/Main.byte", -1},
        {"Assets/UI/Main.bytes ", -1},
        {"", -1},
    };
    for (const auto& [location, bundle] : cases) {
        const PackageAsset* found = manifest.findAsset(location);
        EXPECT_EQ(found ? found->bundleID : -1, bundle) << location;
    }
}

TEST(PackageManifest, ALargeManifestFindsEachOfItsAssets) {
    std::vector<PackageAsset> assets;
    for (int i = 0; i < 20'000; ++i)
        assets.push_back({"Assets/Folder" + std::to_string(i % 7) + "/a" + std::to_string(i), i % 2});
    const PackageManifest manifest = parsed(assets);
    for (int i = 0; i < 20'000; ++i) {
        const PackageAsset* found =
            manifest.findAsset("assets/folder" + std::to_string(i % 7) + "/A" + std::to_string(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(found, &manifest.assetList[static_cast<std::size_t>(i)]);
    }
    EXPECT_EQ(manifest.findAsset("assets/folder0/a20000"), nullptr);
    EXPECT_EQ(PackageManifest().findAsset("anything"), nullptr);
}

}  // namespace
}  // namespace host::package

#include "pack/content_packer.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "base/digest.h"
#include "base/json.h"
#include "base/signature.h"
#include "host/package/package_manager.h"
#include "resource/core/asset_list_data.h"
#include "resource/core/resource_manager.h"
#include "resource/resource_sys_initer.h"
#include "resource/types.h"
#include "support/host_test.h"

namespace ovix::pack {
namespace {

using testing::ElementsAre;
using testing::SizeIs;

struct ContentPacker : support::HostTest {
    ContentPacker() {
        resource::registerTypes();
        eachFrame = [] { resource::ResourceManager::update(); };
        write("Assets/UI/Main.template", R"({"name": "main", "components": []})");
        write("Assets/UI/Icon.material",
              R"({"shader": "x", "values": {"_MainTex": {"$asset": "Assets/Common/t.txt"}}})");
        write("Assets/Common/t.txt", "texture");
        // Names from the file's own folder: one beside it, one in another folder's bundle.
        write("Assets/Hud/Bar.material",
              R"({"shader": "x", "values": {"_A": {"$asset": "bar.txt"}, "_B": {"$asset": "../Common/t.txt"}}})");
        write("Assets/Hud/bar.txt", "bar");
        write("Assets/data/code/Main.so.bytes", "module one");
        write("Assets/data/code/Second.dll.bytes", "module two");
        options.source = scratchFolder() / "source";
        options.out = scratchFolder() / "content";
        options.version = "1.0";
    }

    void write(const std::string& path, std::string_view text) {
        base::writeFile(scratchFolder() / "source" / path, text);
    }

    std::string loadText(std::string_view path) {
        const auto asset = resource::ResourceManager::LoadAsset(path);
        EXPECT_TRUE(runUntil([&] { return asset->isLoaded(); }));
        const auto bytes = asset->ReadAllBytes();
        return bytes ? std::string(base::asText(*bytes)) : "<none>";
    }

    PackOptions options;
};

TEST_F(ContentPacker, AShippedPackageCarriesTheSignedDigestsOfItsModules) {
    const auto [privateKey, publicKey] = base::newEd25519Keys();
    base::writeFile(scratchFolder() / "key.pem", privateKey);
    options.signKey = scratchFolder() / "key.pem";
    options.app = packageFolder();
    const host::package::PackageManifest manifest = packContent(options);

    const auto& bundles = manifest.bundleList;
    const auto ui = std::ranges::find(bundles, std::string("assets_ui"), &host::package::PackageBundle::bundleName);
    const auto common =
        std::ranges::find(bundles, std::string("assets_common"), &host::package::PackageBundle::bundleName);
    ASSERT_NE(ui, bundles.end());
    ASSERT_NE(common, bundles.end());
    EXPECT_THAT(ui->dependIDs, ElementsAre(common - bundles.begin()));
    const auto hud = std::ranges::find(bundles, std::string("assets_hud"), &host::package::PackageBundle::bundleName);
    ASSERT_NE(hud, bundles.end());
    EXPECT_THAT(hud->dependIDs, ElementsAre(common - bundles.begin()));
    EXPECT_EQ(base::readTextFile(streamingFolder() / "PackagedFiles/MainPackage.version"), "1.0");

    bool started = false;
    GameCommonNs::ResourceSysIniter::init("Pkg", GameCommonNs::ResourceSysIniter::ERunMode::ERM_Offline, {},
                                          [&] { started = true; });
    ASSERT_TRUE(runUntil([&] { return started; }));
    const std::string list = loadText("Assets/data/code/module_digests.txt");
    EXPECT_EQ(list, base::toHex(base::sha256(base::asBytes(std::string_view("module one")))) +
                        " Assets/data/code/Main.so.bytes\n" +
                        base::toHex(base::sha256(base::asBytes(std::string_view("module two")))) +
                        " Assets/data/code/Second.dll.bytes\n");
    const std::string signature = loadText("Assets/data/code/module_digests.txt.sig");
    EXPECT_TRUE(base::verifyEd25519(publicKey, base::asBytes(list), base::asBytes(signature)));
    EXPECT_FALSE(base::verifyEd25519(publicKey, base::asBytes(list + " "), base::asBytes(signature)));
    EXPECT_FALSE(base::verifyEd25519(base::newEd25519Keys().second, base::asBytes(list), base::asBytes(signature)));
}

TEST_F(ContentPacker, ThePackerAddsWhatTheLauncherNeedsBesideTheGamesOwnAssets) {
    const auto [privateKey, publicKey] = base::newEd25519Keys();
    base::writeFile(scratchFolder() / "key.pem", privateKey);
    options.signKey = scratchFolder() / "key.pem";
    options.settings = packageFolder() / "settings.json";
    base::writeFile(options.settings, R"({"productName": "Kept", "settings": {"packageStreamKey": "k"}})");
    options.assetList = true;
    options.metadataModules = {"Assets/data/code/Main.so.bytes", "Assets/data/code/hotupdate/meta.dll.bytes"};
    options.app = packageFolder();
    packContent(options);

    const base::Json settings = base::parseJson(base::readTextFile(options.settings));
    EXPECT_EQ(settings["productName"], "Kept");
    EXPECT_EQ(settings["settings"]["packageStreamKey"], "k");
    EXPECT_EQ(settings["settings"]["moduleKey"], publicKey);

    bool started = false;
    GameCommonNs::ResourceSysIniter::init("Pkg", GameCommonNs::ResourceSysIniter::ERunMode::ERM_Offline, {},
                                          [&] { started = true; });
    ASSERT_TRUE(runUntil([&] { return started; }));
    EXPECT_EQ(loadText("Assets/data/code/Main.so.bytes"), "module one") << "a module of the source is kept";
    EXPECT_THAT(loadText("Assets/data/code/module_digests.txt"),
                testing::HasSubstr(" Assets/data/code/hotupdate/meta.dll.bytes\n"));
    const auto list = GameCommonNs::AssetListData::ReadFromEx(loadText("Assets/talvor_asset_list.bytes"));
    ASSERT_TRUE(list);
    std::vector<std::string> listed;
    list->foreachAllAssets([&](const std::string& path) { listed.push_back(path); });
    EXPECT_THAT(listed, ElementsAre("Assets/Common/t.txt", "Assets/Hud/Bar.material", "Assets/Hud/bar.txt",
                                    "Assets/UI/Icon.material", "Assets/UI/Main.template",
                                    "Assets/data/code/Main.so.bytes", "Assets/data/code/Second.dll.bytes",
                                    "Assets/data/code/hotupdate/meta.dll.bytes", "Assets/data/code/module_digests.txt",
                                    "Assets/data/code/module_digests.txt.sig", "Assets/talvor_asset_list.bytes"));
}

// A mistyped path must not leave the real application package unsigned, and an error that names no file says little.
TEST_F(ContentPacker, ASettingsFileThatIsMissingOrMalformedStopsThePackerWithItsName) {
    const auto [privateKey, publicKey] = base::newEd25519Keys();
    base::writeFile(scratchFolder() / "key.pem", privateKey);
    options.signKey = scratchFolder() / "key.pem";
    const struct {
        const char* name;
        std::optional<std::string_view> text;
        const char* message;
    } cases[] = {
        {"missing.json", std::nullopt, "There is no settings file "},
        {"cut.json", R"({"settings": {"packageKey": )", "Malformed JSON"},
        {"list.json", "[1]", "is no JSON object"},
        {"settings.json", R"({"settings": "k"})", "is no JSON object"},
    };
    for (const auto& each : cases) {
        options.settings = packageFolder() / each.name;
        if (each.text) base::writeFile(options.settings, *each.text);
        try {
            packContent(options);
            ADD_FAILURE() << each.name << " was taken";
        } catch (const base::Error& error) {
            EXPECT_THAT(error.what(), testing::HasSubstr(options.settings.string())) << each.name;
            EXPECT_THAT(error.what(), testing::HasSubstr(each.message)) << each.name;
        }
        EXPECT_EQ(base::isFile(options.settings) ? base::readTextFile(options.settings) : "<none>",
                  each.text.value_or("<none>"))
            << each.name << " is as it was";
    }
    EXPECT_FALSE(base::isFolder(options.out)) << "nothing was packed";
}

// What packs well but fails on the device: modules that nothing signed, and a name that finds no asset where the
// client looks (its own bundle, the others, then the application package's built-in resources).
TEST_F(ContentPacker, WhatADeviceWouldRefuseOrNotFindIsWarnedOf) {
    write("Assets/UI/Bad.material",
          R"({"shader": "x", "values": {"_A": {"$asset": "Assets/Common/t.tx"}, "_B": {"$asset": "t.txt"},
              "_C": {"$asset": "shared.png"}, "_D": {"$asset": "../Hud/bar.txt"}}})");
    base::writeFile(builtinFolder() / "Shared.png", "a built-in texture");
    options.app = packageFolder();
    packContent(options);
    EXPECT_THAT(warnings(),
                ElementsAre("2 modules are packed without --sign-key, so no device will run them",
                            "Assets/UI/Bad.material names \"Assets/Common/t.tx\", which is neither in the content nor "
                            "among the application package's built-in resources",
                            "Assets/UI/Bad.material names \"t.txt\", which is neither in the content nor among the "
                            "application package's built-in resources"));

    // Signed here, or by the list that the source already holds, they run.
    clearLog();
    std::filesystem::remove(scratchFolder() / "source/Assets/UI/Bad.material");
    const auto [privateKey, publicKey] = base::newEd25519Keys();
    base::writeFile(scratchFolder() / "key.pem", privateKey);
    options.signKey = scratchFolder() / "key.pem";
    packContent(options);
    options.signKey.clear();
    write("Assets/data/code/module_digests.txt", "");
    write("Assets/data/code/module_digests.txt.sig", "");
    packContent(options);
    EXPECT_THAT(warnings(), testing::IsEmpty());
}

TEST_F(ContentPacker, ANewVersionAddsOnlyTheBundlesThatChanged) {
    packContent(options);
    const auto before = base::listFiles(options.out / "android");
    write("Assets/Common/t.txt", "another texture");
    options.version = "1.1";
    packContent(options);
    const auto after = base::listFiles(options.out / "android");
    // One bundle, one manifest; the version file is replaced.
    EXPECT_THAT(after, SizeIs(before.size() + 2));
    EXPECT_EQ(base::readTextFile(options.out / "android/MainPackage.version"), "1.1");

    options.version = "../1.2";
    EXPECT_THROW(packContent(options), base::ArgumentError);
}

}  // namespace
}  // namespace ovix::pack

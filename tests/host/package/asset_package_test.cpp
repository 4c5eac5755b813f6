#include "host/package/asset_package.h"

#include <filesystem>

#include "host/app/application.h"
#include "host/assets/asset.h"
#include "support/package_fixture.h"

namespace host::package {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct AssetPackageTest : support::PackageFixture {
    std::string textOf(const std::shared_ptr<AssetHandle>& handle) {
        const auto text = handle->assetObject().as<TextAsset>();
        return text ? std::string(text->text()) : "<none>";
    }

    /// A package that knows version v1 and has none of its bundles, behind a server whose replies stall.
    std::shared_ptr<AssetPackage> stalledPackage() {
        publish("v1");
        auto package = startPackage(hostMode());
        await(package->updatePackageManifestAsync("v1"));
        server.alter("", [](support::HttpReply& reply) { reply.stallAfter = 3; });
        server.clearRequests();
        return package;
    }

    base::Path cachedBundle(const PackageManifest& manifest, int id) const {
        return base::Path(application().persistentDataPath) / "PackagedFiles/MainPackage/Bundles" /
               manifest.bundleList[static_cast<std::size_t>(id)].fileName();
    }
};

TEST_F(AssetPackageTest, AColdStartFetchesWhatIsMissingAndAWarmStartOnlyTheVersion) {
    const PackageManifest manifest = publish("v1");
    auto package = startPackage(hostMode());
    EXPECT_EQ(package->getPackageVersion(), "");
    EXPECT_FALSE(package->checkLocationValid("Assets/UI/Main.bytes"));

    update(*package);
    EXPECT_EQ(package->getPackageVersion(), "v1");
    EXPECT_FALSE(package->isNeedDownloadFromRemote("assets\\ui\\main.bytes"));
    EXPECT_EQ(textOf(package->loadAssetSync("assets\\ui\\main.bytes")), "main");
    EXPECT_EQ(base::readTextFile(base::Path(application().persistentDataPath) /
                                 "PackagedFiles/MainPackage/Manifests/MainPackage.version"),
              "v1");

    server.clearRequests();
    package = startPackage(hostMode());
    EXPECT_EQ(package->getPackageVersion(), "v1");
    update(*package);
    EXPECT_THAT(server.requestedPaths(), ElementsAre("/android/MainPackage.version"));
    EXPECT_EQ(textOf(package->loadAssetSync("Assets/Common/a.txt")), "common text");
    EXPECT_THAT(errors(), IsEmpty());
}

TEST_F(AssetPackageTest, ANewVersionFetchesOnlyTheBundlesThatChanged) {
    publish("v1");
    auto package = startPackage(hostMode());
    update(*package);

    support::PackageFixture::builder = PackageBuilder("MainPackage");
    builder.addBundle("common", {{"Assets/Common/a.txt", base::toBytes(std::string_view("common text"))}});
    builder.addBundle("ui", {{"Assets/UI/Main.bytes", base::toBytes(std::string_view("main, again"))}},
                      BundleForm::Plain, {0});
    const PackageManifest second = publish("v2");
    server.clearRequests();
    update(*package);
    EXPECT_THAT(server.requestedPaths(), ElementsAre("/android/MainPackage.version", "/android/MainPackage_v2.manifest",
                                                     "/android/" + second.bundleList[1].fileName()));
    EXPECT_EQ(textOf(package->loadAssetSync("Assets/UI/Main.bytes")), "main, again");
}

TEST_F(AssetPackageTest, TransfersResumeAndRecoverFromWhatAServerOrAnEarlierRunGotWrong) {
    const PackageManifest manifest = publish("v1");
    const base::Path uiFile = contentFolder() / manifest.bundleList[1].fileName();
    const std::string uiBytes = base::readTextFile(uiFile);
    const auto half = static_cast<std::int64_t>(uiBytes.size() / 2);

    struct Case {
        std::string name;
        std::optional<std::string> partial;  ///< What an earlier run left.
        std::function<void(support::HttpServer&, const std::string&)> fault;
        std::size_t requests;
        std::optional<std::int64_t> rangeAsked;  ///< By the last request.
    };
    const std::vector<Case> cases{
        {"half a file goes on by a range", uiBytes.substr(0, static_cast<std::size_t>(half)), nullptr, 1, half},
        {"a whole file needs no request", uiBytes, nullptr, 0, std::nullopt},
        {"an ignored range starts again", uiBytes.substr(0, static_cast<std::size_t>(half)),
         [](support::HttpServer& s, const std::string& path) {
             s.alterOnce(path, [](support::HttpReply& reply) { reply.ignoreRange = true; });
         },
         1, half},
        {"a corrupt body is fetched again", std::nullopt,
         [](support::HttpServer& s, const std::string& path) {
             s.alterOnce(path, [](support::HttpReply& reply) { reply.body[3] ^= 1; });
         },
         2, std::nullopt},
        {"a cut body is resumed", std::nullopt,
         [](support::HttpServer& s, const std::string& path) {
             s.alterOnce(path, [](support::HttpReply& reply) { reply.cutAfter = 7; });
         },
         2, 7},
        {"wrong bytes left by a kill are replaced", std::string(uiBytes.size(), 'x'), nullptr, 1, std::nullopt},
    };
    const std::string path = "/android/" + manifest.bundleList[1].fileName();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(base::Path(application().persistentDataPath) / "PackagedFiles");
        auto package = startPackage(hostMode());
        await(package->updatePackageManifestAsync("v1"));
        // The common bundle is in place already; only the ui bundle travels.
        base::writeFile(cachedBundle(manifest, 0), base::readFile(contentFolder() / manifest.bundleList[0].fileName()));
        if (c.partial) {
            base::Path part = cachedBundle(manifest, 1);
            part += ".part";
            base::writeFile(part, *c.partial);
        }
        if (c.fault) c.fault(server, path);
        server.clearRequests();
        const auto downloader = package->createResourceDownloader(10, 3);
        EXPECT_EQ(downloader->totalDownloadCount(), 1);
        downloader->beginDownload();
        EXPECT_EQ(await(downloader).status(), EOperationStatus::Succeed) << downloader->error();
        EXPECT_EQ(base::readTextFile(cachedBundle(manifest, 1)), uiBytes);
        const auto requests = server.requests(path);
        ASSERT_EQ(requests.size(), c.requests);
        if (!requests.empty()) {
            EXPECT_EQ(requests.back().rangeStart, c.rangeAsked);
        }
        EXPECT_EQ(textOf(package->loadAssetSync("Assets/UI/Main.bytes")), "main");
    }
}

TEST_F(AssetPackageTest, AFileThatNeverComesRightFailsAfterItsRetriesAndNothingWrongIsKept) {
    const PackageManifest manifest = publish("v1");
    auto package = startPackage(hostMode());
    await(package->updatePackageManifestAsync("v1"));
    server.alter("/android/" + manifest.bundleList[0].fileName(),
                 [](support::HttpReply& reply) { reply.body += "more"; });

    std::vector<std::string> failed;
    std::optional<bool> over;
    const auto downloader = package->createResourceDownloader(10, 2, 5);
    downloader->onDownloadError = [&](const std::string& name, const std::string&) { failed.push_back(name); };
    downloader->onDownloadOver = [&](bool succeed) { over = succeed; };
    downloader->beginDownload();
    EXPECT_EQ(await(downloader).status(), EOperationStatus::Failed);
    EXPECT_THAT(downloader->error(), HasSubstr("common"));
    EXPECT_THAT(failed, ElementsAre("common"));
    EXPECT_EQ(over, false);
    EXPECT_EQ(server.requests("/android/" + manifest.bundleList[0].fileName()).size(), 3u);
    EXPECT_FALSE(base::isFile(cachedBundle(manifest, 0)));
    EXPECT_TRUE(base::isFile(cachedBundle(manifest, 1)));
    EXPECT_TRUE(package->isNeedDownloadFromRemote("Assets/UI/Main.bytes")) << "it needs the common bundle";
}

TEST_F(AssetPackageTest, TwoDownloadsOfOneBundleFetchItOnce) {
    const PackageManifest manifest = publish("v1");
    auto package = startPackage(hostMode());
    await(package->updatePackageManifestAsync("v1"));
    server.clearRequests();
    const auto first = package->createResourceDownloader(10, 3);
    const auto second = package->createResourceDownloader(10, 3);
    const auto load = package->loadAssetAsync("Assets/UI/Main.bytes");
    first->beginDownload();
    second->beginDownload();
    EXPECT_EQ(await(first).status(), EOperationStatus::Succeed);
    EXPECT_EQ(await(second).status(), EOperationStatus::Succeed);
    await(load);
    EXPECT_EQ(textOf(load), "main");
    EXPECT_EQ(server.requests("/android/" + manifest.bundleList[0].fileName()).size(), 1u);
    EXPECT_EQ(server.requests("/android/" + manifest.bundleList[1].fileName()).size(), 1u);
}

TEST_F(AssetPackageTest, ADamagedCachedBundleIsFetchedAgainOnDemand) {
    const PackageManifest manifest = publish("v1");
    auto package = startPackage(hostMode());
    update(*package);
    // A short file shows by its size; a flipped byte only when the bundle is opened, since asking reads no bundle.
    base::writeFile(cachedBundle(manifest, 1), std::string("damaged"));
    std::string common = base::readTextFile(cachedBundle(manifest, 0));
    common.back() ^= 1;
    base::writeFile(cachedBundle(manifest, 0), common);

    package = startPackage(hostMode());
    EXPECT_TRUE(package->isNeedDownloadFromRemote("Assets/UI/Main.bytes"));
    EXPECT_FALSE(package->isNeedDownloadFromRemote("Assets/Common/a.txt"));
    EXPECT_THAT(textOf(package->loadAssetSync("Assets/Common/a.txt")), "<none>");
    EXPECT_THAT(warnings(), testing::Contains(HasSubstr("common is damaged")));
    EXPECT_TRUE(package->isNeedDownloadFromRemote("Assets/Common/a.txt"));

    base::writeFile(cachedBundle(manifest, 0), common);
    package = startPackage(hostMode());
    const auto handle = package->loadAssetAsync("Assets/UI/Main.bytes");
    await(handle);
    EXPECT_EQ(textOf(handle), "main");
    EXPECT_EQ(base::readFile(cachedBundle(manifest, 0)),
              base::readFile(contentFolder() / manifest.bundleList[0].fileName()));
}

TEST_F(AssetPackageTest, NoNameFromTheServerPlacesAFileOutsideTheCache) {
    publish("v1");
    auto package = startPackage(hostMode());
    server.serve("/android/MainPackage.version", "../../escaped");
    EXPECT_EQ(await(package->updatePackageVersionAsync()).status(), EOperationStatus::Failed);

    // Names that are not digests, and indexes out of range, are refused before anything is written.
    const std::string hostile = R"({"packageName": "MainPackage", "packageVersion": "v9", "bundleList": [
        {"bundleName": "x", "fileHash": "../../../escaped", "fileSize": 4}], "assetList": []})";
    server.serve("/android/MainPackage_v9.manifest", hostile);
    const auto manifest = package->updatePackageManifestAsync("v9");
    EXPECT_EQ(await(manifest).status(), EOperationStatus::Failed);
    EXPECT_THAT(manifest->error(), HasSubstr("SHA-256"));
    EXPECT_EQ(await(package->updatePackageManifestAsync("../v1")).status(), EOperationStatus::Failed);
    EXPECT_EQ(package->getPackageVersion(), "");
    EXPECT_FALSE(base::isFile(base::Path(application().persistentDataPath) / "PackagedFiles/MainPackage/Manifests" /
                              "MainPackage_v9.manifest"));

    for (const std::string_view text :
         {R"({"packageName": "MainPackage", "packageVersion": "v1", "bundleList": [], "assetList": [
              {"assetPath": "a", "bundleID": 3}]})",
          R"({"packageName": "Other", "packageVersion": "v1", "bundleList": [], "assetList": []})", R"([1, 2])"})
        EXPECT_THROW(PackageManifest::parse(text, "MainPackage"), base::Error) << text;
}

TEST_F(AssetPackageTest, OfflineRunsServeWhatIsShippedWithoutAServer) {
    builder.write(streamingFolder() / "PackagedFiles/MainPackage", "v1");
    server.stop();
    auto package = startPackage(OfflinePlayModeParameters{});
    EXPECT_EQ(package->getPackageVersion(), "v1");
    EXPECT_EQ(await(package->updatePackageVersionAsync()).status(), EOperationStatus::Succeed);
    EXPECT_EQ(await(package->updatePackageManifestAsync("v1")).status(), EOperationStatus::Succeed);
    EXPECT_EQ(package->createResourceDownloader(10, 3)->totalDownloadCount(), 0);
    const auto handle = package->loadAssetAsync("Assets/UI/Main.bytes");
    EXPECT_FALSE(handle->isDone());
    await(handle);
    EXPECT_EQ(textOf(handle), "main");
}

TEST_F(AssetPackageTest, AStartUpThatFailedMakesTheUpdatesFailWithoutThrowing) {
    PackageManager::initialize();
    const auto package = PackageManager::createPackage("MainPackage");
    const auto initializing = package->initializeAsync(OfflinePlayModeParameters{});
    EXPECT_EQ(await(initializing).status(), EOperationStatus::Failed);
    EXPECT_THAT(initializing->error(), HasSubstr("ships no content"));
    EXPECT_EQ(await(package->updatePackageVersionAsync()).status(), EOperationStatus::Failed);
    EXPECT_EQ(await(package->updatePackageManifestAsync("v1")).status(), EOperationStatus::Failed);
    EXPECT_THROW(PackageManager::createPackage("MainPackage"), base::ArgumentError);
}

TEST_F(AssetPackageTest, AShippedVersionNeedsNoDownloadAndStartsAgainQuietly) {
    builder.write(streamingFolder() / "PackagedFiles/MainPackage", "v1");
    publish("v1");
    auto package = startPackage(hostMode());
    EXPECT_EQ(package->getPackageVersion(), "v1");
    update(*package);
    EXPECT_THAT(server.requestedPaths(), ElementsAre("/android/MainPackage.version"));

    package = startPackage(hostMode());
    EXPECT_EQ(package->getPackageVersion(), "v1");
    EXPECT_THAT(warnings(), IsEmpty());
}

TEST_F(AssetPackageTest, BundlesStayOpenWhileAHandleHoldsThemAndUnloadOnceNoneDoes) {
    builder.write(streamingFolder() / "PackagedFiles/MainPackage", "v1");
    auto package = startPackage(hostMode());
    EXPECT_FALSE(package->isNeedDownloadFromRemote("Assets/UI/Main.bytes")) << "shipped";
    EXPECT_EQ(package->createResourceDownloader(10, 3)->totalDownloadCount(), 0);
    const auto first = package->loadAssetSync("Assets/UI/Main.bytes");
    const auto second = package->loadAssetSync("assets/ui/main.bytes");
    const Ref<Object> object = first->assetObject();

    first->release();
    EXPECT_FALSE(first->assetObject());
    package->unloadUnusedAssets();
    EXPECT_TRUE(object) << "the second handle holds the bundle";
    second->release();
    package->unloadUnusedAssets();
    EXPECT_FALSE(object);
}

TEST_F(AssetPackageTest, LeavingTheLocalNetworkHoldsNewFilesUntilTheUserConfirms) {
    const auto downloader = stalledPackage()->createResourceDownloader(1, 3);
    std::vector<std::int64_t> asked;
    ResourceDownloader::ConfirmAction confirm;
    std::vector<std::string> started;
    std::int64_t lastBytes = -1;
    downloader->onDownloadWithoutWIFI = [&](std::int64_t size, auto yes, auto) {
        asked.push_back(size);
        confirm = yes;
    };
    downloader->onStartDownloadFile = [&](const std::string& name, std::int64_t) { started.push_back(name); };
    downloader->onDownloadProgress = [&](int total, int, std::int64_t totalBytes, std::int64_t bytes, float) {
        EXPECT_EQ(total, 2);
        EXPECT_EQ(totalBytes, downloader->totalDownloadBytes());
        lastBytes = bytes;
    };
    downloader->beginDownload();
    ASSERT_TRUE(runUntil([&] { return !server.requests().empty(); }));
    application().reachability = Reachability::Carrier;
    runFrames(2);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_GT(asked[0], 0);
    server.alter("", nullptr);
    server.release();
    ASSERT_TRUE(runUntil([&] { return downloader->currentDownloadCount() == 1; }));
    runFrames(10);
    EXPECT_EQ(downloader->currentDownloadCount(), 1) << "the second file waits";
    confirm();
    EXPECT_EQ(await(downloader).status(), EOperationStatus::Succeed);
    EXPECT_THAT(started, ElementsAre("common", "ui"));
    EXPECT_EQ(lastBytes, downloader->totalDownloadBytes());
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(AssetPackageTest, ASlowDownloadAsksOnceAndTheUserMayCancelIt) {
    const auto downloader = stalledPackage()->createResourceDownloader(10, 3);
    downloader->lowSpeedBytesPerSecond = 1 << 20;
    downloader->lowSpeedSeconds = 0.5f;
    int asked = 0;
    ResourceDownloader::ConfirmAction cancel;
    downloader->onDownloadWithLowSpeed = [&](auto, auto no) {
        ++asked;
        cancel = no;
    };
    downloader->beginDownload();
    ASSERT_TRUE(runUntil([&] { return asked > 0; }));
    runFrames(3);
    EXPECT_EQ(asked, 1);
    cancel();
    EXPECT_EQ(downloader->status(), EOperationStatus::Failed);
    server.release();
}

TEST_F(AssetPackageTest, DroppingADownloaderStopsItsTransfersPromptly) {
    const auto package = stalledPackage();
    {
        const auto downloader = package->createResourceDownloader(10, 3);
        downloader->beginDownload();
        ASSERT_TRUE(runUntil([&] { return server.requests().size() == 2; }));
        const auto started = std::chrono::steady_clock::now();
        downloader->cancelDownload();
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        EXPECT_EQ(downloader->status(), EOperationStatus::Failed);
    }
    server.release();
    // What arrived is kept for the next time, and nothing stands under a bundle's name.
    for (const std::string& file : base::listFiles(package->bundleFolder()))
        EXPECT_THAT(file, testing::EndsWith(".part"));
}

}  // namespace
}  // namespace host::package

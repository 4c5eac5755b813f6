#include "resource/bundles/bundle_asset_provider.h"

#include "resource/bundles/provider_fixture.h"
#include "resource/core/job_scheduler.h"
#include "resource/ids/editor_asset_res_util.h"

namespace ovix::resource {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

TEST_F(BundleProviderTest, AColdStartDownloadsAndAWarmStartOnlyAsks) {
    add("a.ab", "Assets/UI/Main.bytes", {"b.ab"});
    add("b.ab", "Assets/B.bytes", {"c.ab"});
    add("c.ab", "Assets/C.bytes", {"a.ab"});
    publish();
    start();
    EXPECT_EQ(ResourceManager::build(), 7);
    EXPECT_THAT(server.requestedPaths(), ElementsAre("/android/checksum.txt", "/android/manifest.pkg"));

    AssetPtr main = ResourceManager::LoadAsset("Assets\\UI\\Main.bytes");
    EXPECT_EQ(ResourceManager::LoadAsset("assets/ui/main.bytes"), main);
    EXPECT_EQ(textOf(main), "text of Assets/UI/Main.bytes");
    EXPECT_TRUE(main->isValid());
    EXPECT_THAT(liveBundles(), UnorderedElementsAre("a.ab", "b.ab", "c.ab"));
    for (const BundleInfoPtr& bundle : content.manifest().bundles)
        EXPECT_EQ(base::readTextFile(root() / (bundle->name + ".meta")),
                  base::format(R"({{"checksum":"{0}","size":{1}}})", bundle->checksum, bundle->size));

    // An asset of B keeps B and C, which B needs; A goes with its handle.
    AssetPtr b = ResourceManager::LoadAsset("Assets/B.bytes");
    EXPECT_EQ(textOf(b), "text of Assets/B.bytes");
    main.reset();
    runFrames(2);
    EXPECT_THAT(liveBundles(), UnorderedElementsAre("b.ab", "c.ab"));
    b.reset();
    runFrames(2);
    EXPECT_THAT(liveBundles(), IsEmpty());

    ResourceManager::Close();
    server.clearRequests();
    start();
    EXPECT_EQ(textOf(ResourceManager::LoadAsset("Assets/UI/Main.bytes")), "text of Assets/UI/Main.bytes");
    EXPECT_THAT(server.requestedPaths(), ElementsAre("/android/checksum.txt"));
}

TEST_F(BundleProviderTest, EveryPathOfALargeManifestFindsItsBundleHoweverItIsSpelled) {
    // Enough paths that the text of the transformed ones grows many times while the index is made.
    for (int bundle = 0; bundle < 3; ++bundle) {
        const BundleInfoPtr info = add("b" + std::to_string(bundle) + ".ab", "Assets/Only" + std::to_string(bundle));
        for (int path = 0; path < 400; ++path)
            info->assets.push_back("Assets/Folder" + std::to_string(path) + "/Asset.prefab");
    }
    publish();
    start();
    for (int path = 0; path < 400; path += 7) {
        const auto found = provider()->GetAssetsBundleInfos("assets\\folder" + std::to_string(path) + "\\ASSET.prefab");
        ASSERT_TRUE(found) << path;
        EXPECT_EQ(found->name, "b2.ab") << "a path in several bundles goes to the last";
    }
    EXPECT_EQ(provider()->GetAssetsBundleInfos("ASSETS/ONLY1")->name, "b1.ab");
    EXPECT_FALSE(provider()->GetAssetsBundleInfos("Assets/Folder400/Asset.prefab"));
}

TEST_F(BundleProviderTest, NamesThatAreNotPlainAddressesStillArriveWhole) {
    // Each would be refused, or reach another file, if the name went into the address as it stands.
    const std::vector<std::string> names = {"my ui.ab", "x#1.bin", "p%41.bin", "q?.bin", "a+b.bin", "界面/图 1.ab"};
    BundleInfoList bundles;
    for (const std::string& name : names) bundles.push_back(add(name, "Assets/" + name + ".bytes"));
    content.add("pA.bin", base::toBytes("what p%41 must not fetch"));
    publish();
    start();

    bool done = false;
    ResourceManager::EnsureBundles(bundles, [&] { done = true; });
    ASSERT_TRUE(runUntil([&] { return done; }));
    for (const std::string& name : names) {
        EXPECT_TRUE(ResourceManager::IsBundleAvailable(name)) << name;
        ASSERT_EQ(server.requests("/android/" + name).size(), 1u) << name;
    }
    EXPECT_THAT(server.requests("/android/my ui.ab").front().target, testing::StartsWith("/android/my%20ui.ab?"));
    EXPECT_THAT(server.requests("/android/界面/图 1.ab").front().target,
                testing::StartsWith("/android/%E7%95%8C%E9%9D%A2/%E5%9B%BE%201.ab?checksum="));
    EXPECT_EQ(textOf(ResourceManager::LoadAsset("Assets/q?.bin.bytes")), "text of Assets/q?.bin.bytes");
}

TEST_F(BundleProviderTest, ADamagedLocalEngineBundleIsFetchedAgain) {
    const BundleInfoPtr a = add("a.ab", "Assets/a.bytes");
    publish();
    start();
    base::writeFile(root() / "a.ab", std::string(static_cast<std::size_t>(a->size), 'x'));
    Helpers::WriteMetadata(root() / "a.ab", a->checksum, a->size);
    for (const EAssetHints hints : {EAssetHints::None, EAssetHints::Synchronized}) {
        server.clearRequests();
        const AssetPtr asset = hints == EAssetHints::None ? ResourceManager::LoadAsset("Assets/a.bytes")
                                                          : ResourceManager::TryLoadAssetSync("Assets/a.bytes");
        EXPECT_EQ(textOf(asset), "text of Assets/a.bytes");
        EXPECT_THAT(server.requestedPaths(), ElementsAre("/android/a.ab"));
        ResourceManager::Close();
        start();
        base::writeFile(root() / "a.ab", std::string(static_cast<std::size_t>(a->size), 'x'));
    }
}

TEST_F(BundleProviderTest, ADamagedLocalBundleIsFetchedAgain) {
    const BundleInfoPtr zip =
        content.add("files.zip", base::toBytes("no archive at all"), true, Manifest::BundleType::ZipArchive);
    zip->assets = {"Assets/files/a.txt"};
    publish();
    start();
    base::writeFile(root() / "files.zip", "damaged");
    Helpers::WriteMetadata(root() / "files.zip", zip->checksum, zip->size);

    const AssetPtr asset = ResourceManager::LoadAsset("Assets/files/a.txt");
    ASSERT_TRUE(runUntil([&] { return asset->isLoaded(); }));
    EXPECT_THAT(server.requestedPaths(), Contains("/android/files.zip"));
    // What the server holds is no archive either: the handle completes without content instead of waiting.
    EXPECT_EQ(asset->ReadAllBytes(), std::nullopt);
}

TEST_F(BundleProviderTest, TheManifestInstallsTheResourceIdTable) {
    add("a.ab", "Assets/_res/1/2/3_icon.png");
    content.manifest().resIdPaths = {
        {{.key = "1_2_3", .value = "Assets/_res/1/2/3_icon.png"}, {.key = "1_2_3", .value = "Assets/other.png"}}};
    publish();
    start();
    EXPECT_EQ(EditorAssetResUtil::getPathByResId(1, 2, 3), "Assets/_res/1/2/3_icon.png");
}

TEST_F(BundleProviderTest, UnknownPathsGetOneFailureHandle) {
    publish();
    start();
    const AssetPtr missing = ResourceManager::LoadAsset("Assets/none.bytes");
    EXPECT_TRUE(missing->isLoaded());
    EXPECT_FALSE(missing->isValid());
    EXPECT_EQ(ResourceManager::LoadAsset("Assets/none.bytes"), missing);
    EXPECT_THAT(warnings(), Contains("GetAsset failed:Assets/none.bytes"));
}

struct QueueTest : BundleProviderTest {
    QueueTest() {
        for (const auto& [name, priority] : {std::pair{"n1.ab", 1}, {"n2.ab", 5}, {"n3.ab", 5}, {"x.ab", 0}})
            add(name, std::string("Assets/") + name + ".bytes")->priority = priority;
        publish();
        start();
        // Every download waits until the test lets it go.
        server.alter("", [](support::HttpReply& reply) { reply.stall = true; });
    }

    BundleInfoPtr info(std::string_view name) const { return provider()->GetBundleInfo(name); }

    std::vector<std::string> queued() {
        std::vector<std::string> names;
        for (const JobPtr& job : ResourceManager::getDownloadingJobs()) names.push_back(job->name());
        return names;
    }
};

TEST_F(QueueTest, HigherPrioritiesGoFirstAndEqualOnesKeepTheirTurn) {
    ResourceManager::EnsureBundle(info("n1.ab"));
    ResourceManager::EnsureBundle(info("n2.ab"));
    ResourceManager::EnsureBundle(info("n3.ab"));
    EXPECT_THAT(queued(), ElementsAre("n2.ab", "n3.ab", "n1.ab"));

    // A copy of a record is not a bundle of the manifest.
    EXPECT_EQ(ResourceManager::EnsureBundle(std::make_shared<Manifest::BundleInfo>(*info("x.ab"))), nullptr);

    std::vector<std::string> finished;
    ResourceManager::EnsureBundles({info("x.ab")}, [&] {
        finished.push_back("first");
        throw base::Error("a broken callback");
    });
    ResourceManager::EnsureBundles({info("x.ab")}, [&] { finished.push_back("second"); });
    EXPECT_THAT(queued(), ElementsAre("x.ab", "n2.ab", "n3.ab", "n1.ab")) << "urgent jobs go first";
    const JobPtr x = ResourceManager::getDownloadingJobs().front();
    EXPECT_TRUE(x->emergency);
    EXPECT_EQ(x->bytesPerSecond, 1073741824);

    server.alter("", nullptr);
    server.release();
    ASSERT_TRUE(runUntil([&] { return queued().empty(); }));
    EXPECT_THAT(finished, ElementsAre("first", "second")) << "each callback is shielded on its own";
    EXPECT_THAT(warnings(), Contains(testing::HasSubstr("a broken callback")));
    for (const char* name : {"n1.ab", "n2.ab", "n3.ab", "x.ab"}) EXPECT_TRUE(ResourceManager::IsBundleAvailable(name));
}

TEST_F(QueueTest, AFileListCallsBackOnceItsLooseFilesAreIn) {
    server.alter("", nullptr);
    auto list = std::make_shared<Manifest::BundleInfo>();
    list->name = "sounds.list";
    list->type = Manifest::BundleType::FileList;
    for (const std::string name : {"s/1.wem", "s/2.wem", "s/3.wem"}) {
        const std::string body = "sound " + name;
        base::writeFile(scratchFolder() / "cdn" / "android" / name, body);
        list->files.push_back(
            {.name = name, .size = static_cast<int>(body.size()), .checksum = support::crc16(base::asBytes(body))});
    }
    int calls = 0;
    const JobList jobs = ResourceManager::EnsureBundles({list}, [&] { ++calls; });
    EXPECT_EQ(jobs.size(), 3u);
    ASSERT_TRUE(runUntil([&] { return calls > 0; }));
    runFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(base::readTextFile(root() / "s/3.wem"), "sound s/3.wem");
    EXPECT_THAT(server.requestedPaths(), testing::Not(Contains("/android/sounds.list")));

    // With all of them there, the call back comes at once.
    EXPECT_TRUE(ResourceManager::EnsureBundles({list}, [&] { ++calls; }).empty());
    EXPECT_EQ(calls, 2);
}

TEST_F(QueueTest, ANameThatLeavesTheFolderFailsWithoutAnAttempt) {
    server.alter("", nullptr);
    auto escaping = std::make_shared<Manifest::BundleInfo>(*info("x.ab"));
    escaping->name = "../x";
    bool called = false;
    const JobList jobs = ResourceManager::EnsureBundles({escaping}, [&] { called = true; });
    ASSERT_TRUE(runUntil([&] { return called; }));
    EXPECT_FALSE(jobs.at(0)->error.empty());
    EXPECT_FALSE(base::isFile(dataFolder() / "x"));
    EXPECT_FALSE(base::isFile(dataFolder() / "x.part"));
    EXPECT_THAT(server.requestedPaths(), testing::Not(Contains(testing::HasSubstr("x?"))));
}

TEST_F(QueueTest, CloseStopsAStalledDownloadAtOnce) {
    bool completed = false;
    const AssetPtr asset = ResourceManager::LoadAsset("Assets/n1.ab.bytes", [&](const AssetPtr&) { completed = true; });
    ASSERT_TRUE(runUntil([&] { return !server.requests("/android/n1.ab").empty(); }));
    const auto before = std::chrono::steady_clock::now();
    ResourceManager::Close();
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));
    server.release();
    runFrames(5);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(asset->isAlive());
}

TEST_F(BundleProviderTest, CloseFromACallbackEndsEverything) {
    add("a.ab", "Assets/a.bytes");
    add("b.ab", "Assets/b.bytes");
    publish();
    start();
    int calls = 0;
    const AssetPtr a = ResourceManager::LoadAsset("Assets/a.bytes", [&](const AssetPtr&) {
        ++calls;
        ResourceManager::Close();
    });
    const AssetPtr b = ResourceManager::LoadAsset("Assets/b.bytes", [&](const AssetPtr&) { ++calls; });
    ASSERT_TRUE(runUntil([&] { return calls > 0; }));
    runFrames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ResourceManager::isInited());
}

TEST_F(BundleProviderTest, ValidationComparesTheServersEntry) {
    add("a.ab", "Assets/a.bytes");
    publish();
    start();
    std::vector<EValidationResult> results;
    ResourceManager::ValidateManifest(ResourceManager::urls(),
                                      [&](EValidationResult result) { results.push_back(result); });
    ASSERT_TRUE(runUntil([&] { return !results.empty(); }));
    add("b.ab", "Assets/b.bytes");
    publish();
    ResourceManager::ValidateManifest(ResourceManager::urls(),
                                      [&](EValidationResult result) { results.push_back(result); });
    ASSERT_TRUE(runUntil([&] { return results.size() == 2; }));
    server.stop();
    ResourceManager::ValidateManifest(
        ResourceManager::urls(), [&](EValidationResult result) { results.push_back(result); }, 3);
    ASSERT_TRUE(runUntil([&] { return results.size() == 3; }, 0.5));
    EXPECT_THAT(results, ElementsAre(EValidationResult::Latest, EValidationResult::Update, EValidationResult::Failed));
}

struct OfflineTest : BundleProviderTest {
    base::Path packages() const { return streamingFolder() / "packages"; }

    /// Ships the content in the package, with the list of what is embedded.
    void ship(const std::vector<FileEntry>& extra = {}) {
        content.write(packages());
        EmbeddedManifest embedded;
        for (const BundleInfoPtr& bundle : content.manifest().bundles)
            embedded.bundles.push_back(
                {.name = bundle->name, .size = bundle->size, .rsize = bundle->rsize, .checksum = bundle->checksum});
        for (const FileEntry& entry : extra) embedded.bundles.push_back(entry);
        base::writeFile(packages() / "streamingassets-manifest.json", base::toJson(embedded));
    }

    FileEntry loose(const std::string& name, std::string_view body) {
        base::writeFile(packages() / name, body);
        return {.name = name, .size = static_cast<int>(body.size()), .checksum = support::crc16(base::asBytes(body))};
    }
};

TEST_F(OfflineTest, TheFirstRunCopiesWhatTheManifestStillUses) {
    add("a.ab", "Assets/a.bytes");
    const BundleInfoPtr outdated = add("old.ab", "Assets/old.bytes");
    const FileEntry sfx = loose("sfx/a.wem", "sound a");
    const FileEntry hidden = loose(".hidden.wem", "hidden");
    FileListManifest list{{sfx, hidden}};
    const BundleInfoPtr sounds =
        content.add("sounds.list", base::toBytes(base::toJson(list)), false, Manifest::BundleType::FileList);
    sounds->assets = {"Assets/data/sounds.json"};
    ship();
    // The package holds an older copy of this one than the manifest lists.
    const std::string listed = outdated->checksum;
    outdated->checksum = "0000";
    ship();
    outdated->checksum = listed;
    content.write(packages());

    std::vector<std::string> copiedWhenReady;
    bool started = false;
    ResourceSysIniter::init("Talvor", ERunMode::ERM_Offline, {{"url", server.url()}}, [&] {
        started = true;
        copiedWhenReady = base::listFiles(root());
    });
    ASSERT_TRUE(runUntil([&] { return started; }));
    EXPECT_THAT(copiedWhenReady, UnorderedElementsAre("a.ab", "a.ab.meta", "sounds.list", "sounds.list.meta",
                                                      "sfx/a.wem", "sfx/a.wem.meta"));
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(base::readTextFile(root() / "sfx/a.wem.meta"),
              base::format(R"({{"checksum":"{0}","size":7}})", sfx.checksum));
    EXPECT_EQ(textOf(ResourceManager::LoadAsset("Assets/a.bytes")), "text of Assets/a.bytes");
    EXPECT_THAT(ResourceManager::getStreamingFileList(), Contains("assets/a.bytes"));

    // A second run copies nothing but what went stale: a list whose loose file is damaged is copied again, loose
    // file first.
    ResourceManager::Close();
    const auto written = std::filesystem::last_write_time(root() / "a.ab");
    Helpers::WriteMetadata(root() / "sfx/a.wem", "ffff", 7);
    base::writeFile(root() / "sfx/a.wem", "garbage");
    std::filesystem::remove(root() / "sounds.list.meta");
    clearLog();
    start(ERunMode::ERM_Offline);
    EXPECT_EQ(std::filesystem::last_write_time(root() / "a.ab"), written);
    EXPECT_EQ(base::readTextFile(root() / "sfx/a.wem"), "sound a");
}

TEST_F(OfflineTest, AListIsNotCopiedOverLooseFilesThatFailed) {
    FileEntry missing{.name = "sfx/missing.wem", .size = 4, .checksum = "abcd"};
    const BundleInfoPtr sounds = content.add("sounds.list", base::toBytes(base::toJson(FileListManifest{{missing}})),
                                             false, Manifest::BundleType::FileList);
    sounds->assets = {"Assets/data/sounds.json"};
    ship();
    start(ERunMode::ERM_Offline);
    EXPECT_FALSE(base::isFile(root() / "sounds.list"));
    EXPECT_THAT(warnings(), Contains(testing::StartsWith("load failed")));
}

TEST_F(BundleProviderTest, TheRemoteReaderTriesEachAddressThenTheLastAgain) {
    publish();
    start();
    std::optional<EValidationResult> result;
    ResourceManager::ValidateManifest(
        {server.url("/x"), server.url("/y")}, [&](EValidationResult given) { result = given; }, 3);
    ASSERT_TRUE(runUntil([&] { return result.has_value(); }, 0.25));
    EXPECT_EQ(result, EValidationResult::Failed);
    EXPECT_THAT(server.requestedPaths(), testing::IsSupersetOf({"/x/checksum.txt", "/y/checksum.txt"}));
    std::vector<std::string> tried;
    for (const auto& request : server.requests())
        if (request.path != "/android/checksum.txt" && request.path != "/android/manifest.pkg")
            tried.push_back(request.path);
    EXPECT_THAT(tried, ElementsAre("/x/checksum.txt", "/y/checksum.txt", "/y/checksum.txt"));
}

TEST_F(OfflineTest, BundlesInSubFoldersAreCopiedAndNothingIsDownloaded) {
    const BundleInfoPtr nested = add("ui/menu.ab", "Assets/menu.bytes");
    ship();
    start(ERunMode::ERM_Offline);
    EXPECT_TRUE(Helpers::IsBundleFileValid(root() / "ui/menu.ab", *nested));
    auto missing = std::make_shared<Manifest::BundleInfo>(*nested);
    missing->name = "absent.ab";
    bool called = false;
    EXPECT_TRUE(ResourceManager::EnsureBundles({missing}, [&] { called = true; }).empty());
    EXPECT_TRUE(called);
    runFrames(3);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(BundleProviderTest, ASecondStartEndsTheFirstOpen) {
    add("a.ab", "Assets/a.bytes");
    publish();
    server.alter("/android/checksum.txt", [](support::HttpReply& reply) { reply.stall = true; });
    bool first = false;
    ResourceSysIniter::init("Talvor", ERunMode::ERM_Network, {{"url", server.url()}}, [&] { first = true; });
    ASSERT_TRUE(runUntil([&] { return !server.requests("/android/checksum.txt").empty(); }));
    const auto opening = provider();
    server.alter("/android/checksum.txt", nullptr);
    start();
    server.release();
    runFrames(10, 1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(opening->isClosed());
    EXPECT_FALSE(opening->manifest()) << "the first open installs nothing once it is closed";
}

TEST_F(BundleProviderTest, TheIdleDownloadFetchesWhatIsMissing) {
    add("a.ab", "Assets/a.bytes");
    add("b.ab", "Assets/b.bytes");
    publish();
    start();
    JobScheduler::DispatchRoutine(Helpers::IdleDownload());
    ASSERT_TRUE(runUntil([&] { return ResourceManager::IsBundleAvailable("b.ab"); }, 1));
    EXPECT_TRUE(ResourceManager::IsBundleAvailable("a.ab"));
    EXPECT_THAT(infos(), Contains("idle download: a.ab"));
}

TEST_F(BundleProviderTest, EmbeddedBundlesAreReadInPlaceAndNotDownloaded) {
    const BundleInfoPtr a = add("a.ab", "Assets/a.bytes");
    publish();
    content.write(streamingFolder() / "packages");
    EmbeddedManifest embedded{{{.name = "a.ab", .size = a->size, .rsize = a->rsize, .checksum = a->checksum}}};
    base::writeFile(streamingFolder() / "packages" / "streamingassets-manifest.json", base::toJson(embedded));
    start();
    std::filesystem::remove(root() / "a.ab");
    std::filesystem::remove(root() / "a.ab.meta");
    EXPECT_TRUE(ResourceManager::IsAssetAvailable("Assets/a.bytes"));
    EXPECT_EQ(textOf(ResourceManager::LoadAsset("Assets/a.bytes")), "text of Assets/a.bytes");
    EXPECT_THAT(server.requestedPaths(), testing::Not(Contains("/android/a.ab")));
}

TEST_F(BundleProviderTest, AnEmbeddedArchiveThatCannotBeReadCompletesWithoutContent) {
    const BundleInfoPtr zip =
        content.add("files.zip", base::toBytes("no archive at all"), true, Manifest::BundleType::ZipArchive);
    zip->assets = {"Assets/files/a.txt"};
    publish();
    content.write(streamingFolder() / "packages");
    EmbeddedManifest embedded{
        {{.name = "files.zip", .size = zip->size, .rsize = zip->rsize, .checksum = zip->checksum}}};
    base::writeFile(streamingFolder() / "packages" / "streamingassets-manifest.json", base::toJson(embedded));
    start();
    std::filesystem::remove(root() / "files.zip");
    std::filesystem::remove(root() / "files.zip.meta");
    const AssetPtr asset = ResourceManager::LoadAsset("Assets/files/a.txt");
    ASSERT_TRUE(runUntil([&] { return asset->isLoaded(); }));
    EXPECT_EQ(asset->ReadAllBytes(), std::nullopt);
    EXPECT_THAT(errors(), Contains(testing::HasSubstr("LoadBundleFile(files.zip) exception")));
    EXPECT_THAT(server.requestedPaths(), testing::Not(Contains("/android/files.zip")));
}

}  // namespace
}  // namespace ovix::resource

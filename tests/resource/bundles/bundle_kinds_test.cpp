/*
 * Covers what each kind of bundle offers once loaded (zip archives, file lists, asset bundles and
 * scenes) and how handles and bundles are opened, shared and released. Tests describe bundles
 * first, then call publish() and start(), and from there work through ResourceManager. Loading
 * goes forward frame by frame, so they run frames until a condition holds before looking at
 * results. Several tests compare the opened asset bundle before and after extra frames, to prove
 * that a queued open does not repeat one already done. liveBundles() shows whether the last
 * reference has really gone.
 */
#include "resource/bundles/bundle_kinds.h"

#include "common/files/zip_writer.h"
#include "resource/bundles/provider_fixture.h"
#include "resource/core/job_scheduler.h"

namespace ovix::resource {
namespace {

using testing::Contains;
using testing::HasSubstr;

struct BundleKinds : BundleProviderTest {
    // Builds a real archive through the project's own writer: each body goes to a scratch file
    // because the writer takes paths, and the finished archive is read back as bytes to serve as
    // bundle content.
    base::Bytes zipOf(const std::vector<std::pair<std::string, std::string>>& files) {
        std::vector<common::ZipInput> inputs;
        for (const auto& [name, body] : files) {
            const base::Path file = scratchFolder() / "zip-input" / name;
            base::writeFile(file, body);
            inputs.push_back({name, file});
        }
        const base::Path archive = scratchFolder() / "archive.zip";
        common::writeZip(archive, inputs);
        return base::readFile(archive);
    }

    // Adds a bundle of the given kind and fills in the asset paths it serves. The paths are set
    // after adding, so call this before publish().
    BundleInfoPtr addKind(std::string name, base::Bytes plain, Manifest::BundleType type,
                          std::vector<std::string> assets) {
        const BundleInfoPtr info = content.add(std::move(name), std::move(plain), true, type);
        info->assets = std::move(assets);
        return info;
    }

    // Runs frames until the asset is loaded. A timeout is recorded as a failure but does not end
    // the test, so the caller may still receive an asset that is not loaded.
    AssetPtr loaded(std::string_view path) {
        AssetPtr asset = ResourceManager::LoadAsset(path);
        EXPECT_TRUE(runUntil([&] { return asset->isLoaded(); })) << path;
        return asset;
    }
};

TEST_F(BundleKinds, ZipEntriesAreFoundExactlyOrIgnoringCase) {
    addKind("files.zip", zipOf({{"Data/Config.txt", "config"}}), Manifest::BundleType::ZipArchive, {"Data/Config.txt"});
    publish();
    start();
    const AssetPtr asset = loaded("Data/Config.txt");
    EXPECT_EQ(asset->ReadAllBytes(), base::toBytes("config"));
    EXPECT_TRUE(asset->isAvailable());
    const auto zip = std::dynamic_pointer_cast<Talvor::UZipArchiveBundle>(ResourceManager::LoadBundle("files.zip"));
    ASSERT_TRUE(zip);
    EXPECT_TRUE(zip->Exists("Data/Config.txt"));
    // Exists() is case-sensitive while both read calls ignore case, so a false answer here does
    // not mean that a read of the same name would fail.
    EXPECT_FALSE(zip->Exists("data/config.txt"));
    EXPECT_EQ(zip->ReadAllBytes("data/config.txt"), base::toBytes("config"));
    EXPECT_EQ(base::asText(zip->OpenRead("DATA/config.TXT")->readToEnd()), "config");

    const FileSystemPtr files = ResourceManager::GetFileSystem("files.zip");
    // Asking again returns the same file system object, not a second one over the same archive.
    EXPECT_EQ(ResourceManager::GetFileSystem("files.zip"), files);
    bool completed = false;
    // The archive is already loaded at this point, so the callback runs inside addCompleted() and
    // needs no further frame.
    files->addCompleted([&](const FileSystemPtr&) { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_TRUE(files->Exists("Data/Config.txt"));
    EXPECT_EQ(files->ReadAllBytes("DATA/CONFIG.TXT"), base::toBytes("config"));
    EXPECT_EQ(files->ReadAllBytes("none"), std::nullopt);
}

TEST_F(BundleKinds, OnlyZipBundlesHaveFileSystems) {
    add("a.ab", "Assets/a.bytes");
    publish();
    start();
    const FileSystemPtr files = ResourceManager::GetFileSystem("a.ab");
    // A caller gets a failure object instead of null, both for a bundle of the wrong kind and for
    // a name that does not exist; the wrong kind is logged as well.
    ASSERT_TRUE(std::dynamic_pointer_cast<FailureFileSystem>(files));
    EXPECT_THAT(errors(), Contains(HasSubstr("bundle a.ab (")));
    EXPECT_THAT(errors(), Contains(HasSubstr(") type error.")));
    EXPECT_TRUE(std::dynamic_pointer_cast<FailureFileSystem>(ResourceManager::GetFileSystem("none")));
}

TEST_F(BundleKinds, AFileListGivesItsListAsValue) {
    FileListManifest list{{{.name = "s/1.wem", .size = 3, .checksum = "abcd"}}};
    addKind("good.list", base::toBytes(base::toJson(list)), Manifest::BundleType::FileList, {"Assets/good.json"});
    addKind("bad.list", base::toBytes("not json"), Manifest::BundleType::FileList, {"Assets/bad.json"});
    publish();
    start();
    const AssetPtr good = loaded("Assets/good.json");
    const auto value = good->GetValue().as<std::shared_ptr<FileListManifest>>();
    ASSERT_TRUE(value);
    EXPECT_EQ(value->files.at(0).name, "s/1.wem");
    // The list is available only as a parsed value. Raw bytes are not offered, and the handle's
    // own isAvailable() throws, so availability has to be asked of ResourceManager.
    EXPECT_EQ(good->ReadAllBytes(), std::nullopt);
    EXPECT_THROW(good->isAvailable(), base::NotImplementedError);
    EXPECT_TRUE(ResourceManager::IsAssetAvailable("Assets/good.json")) << "answered from the bundle";

    // A list that cannot be parsed still reaches the loaded state, so callers have to check for an
    // empty value; being loaded does not prove that the content was usable.
    const AssetPtr bad = loaded("Assets/bad.json");
    EXPECT_TRUE(bad->GetValue().empty());
    EXPECT_THAT(errors(), Contains(HasSubstr("FileListManifest parse failed: not json")));
}

TEST_F(BundleKinds, ASynchronousRequestOvertakesAQueuedOpen) {
    add("a.ab", "Assets/a.bytes");
    publish();
    start();
    // Downloads the bundle beforehand. With the file on disk, all that LoadBundle() leaves pending
    // is the open, which is the step the synchronous request has to overtake.
    ASSERT_TRUE(ResourceManager::EnsureBundles({provider()->GetBundleInfo("a.ab")}, {}).size() == 1);
    ASSERT_TRUE(runUntil([&] { return ResourceManager::getDownloadingJobs().empty(); }));
    const BundlePtr bundle = ResourceManager::LoadBundle("a.ab");
    // Holds the bundle through the frames below; RemoveRef() at the end balances it.
    bundle->AddRef();
    EXPECT_FALSE(bundle->IsLoaded()) << "its open waits in the queue";
    const AssetPtr now = ResourceManager::TryLoadAssetSync("Assets/a.bytes");
    EXPECT_TRUE(bundle->IsLoaded());
    EXPECT_TRUE(now->isLoaded());
    const auto opened = std::static_pointer_cast<Talvor::UAssetBundleBundle>(bundle)->GetAssetBundle();
    // Gives the queued open its turn. Opening again would replace the asset bundle that objects
    // were already loaded from, so the pointer must stay the same.
    runFrames(3);
    EXPECT_EQ(std::static_pointer_cast<Talvor::UAssetBundleBundle>(bundle)->GetAssetBundle(), opened)
        << "the queued open does not open it again";
    EXPECT_EQ(now->GetObject<host::TextAsset>()->text(), "text of Assets/a.bytes");
    bundle->RemoveRef();
}

TEST_F(BundleKinds, ABundleWaitingForItsDependencyIsNotOpenedAgain) {
    add("a.ab", "Assets/a.bytes", {"b.ab"});
    add("b.ab", "Assets/b.bytes");
    publish();
    start();
    ResourceManager::EnsureBundles({provider()->GetBundleInfo("a.ab")}, {});
    ASSERT_TRUE(runUntil([&] { return ResourceManager::getDownloadingJobs().empty(); }));
    // Its dependency stays on its way, so the bundle opens and then waits.
    server.alter("", [](support::HttpReply& reply) { reply.stall = true; });
    const BundlePtr bundle = ResourceManager::LoadBundle("a.ab");
    bundle->AddRef();
    const auto a = std::static_pointer_cast<Talvor::UAssetBundleBundle>(bundle);
    const AssetPtr now = ResourceManager::TryLoadAssetSync("Assets/a.bytes");
    const auto opened = a->GetAssetBundle();
    ASSERT_TRUE(opened) << "opened at once, overtaking its queued open";
    EXPECT_FALSE(now->isLoaded()) << "still waiting for b.ab";
    runFrames(3);
    EXPECT_EQ(a->GetAssetBundle(), opened) << "the queued open does not open it again";

    // New replies must be normal before the held ones are let go. After that b.ab arrives and the
    // waiting asset completes on the asset bundle opened earlier.
    server.alter("", nullptr);
    server.release();
    EXPECT_EQ(textOf(now), "text of Assets/a.bytes");
    EXPECT_EQ(a->GetAssetBundle(), opened);
    bundle->RemoveRef();
}

TEST_F(BundleKinds, CloseReleasesBundlesThatHoldEachOtherOnce) {
    // The dependencies form a ring, a to b to c and back to a, so reference counts alone never
    // reach zero. Close() has to break the ring and release each bundle once, without recursing
    // forever or logging an error.
    add("a.ab", "Assets/a.bytes", {"b.ab"});
    add("b.ab", "Assets/b.bytes", {"c.ab"});
    add("c.ab", "Assets/c.bytes", {"a.ab"});
    publish();
    start();
    const AssetPtr a = loaded("Assets/a.bytes");
    const AssetPtr b = loaded("Assets/b.bytes");
    // Keeps the object itself reachable, so that isReleased() can still be asked after Close().
    const BundlePtr c = ResourceManager::LoadBundle("c.ab");
    ASSERT_EQ(liveBundles().size(), 3u);
    ResourceManager::Close();
    runFrames(2);
    EXPECT_TRUE(c->isReleased());
    EXPECT_FALSE(a->isAlive());
    EXPECT_FALSE(b->isAlive());
    EXPECT_THAT(errors(), testing::IsEmpty());
}

TEST_F(BundleKinds, ASceneBundleServesScenesAndNoObjects) {
    const BundleInfoPtr scenes =
        content.add("town.ab", host::BundleWriter().add("Assets/Town.scene", R"({"objects": []})").finish());
    scenes->assets = {"Assets/Town.scene"};
    publish();
    start();
    const AssetPtr concrete = loaded("Assets/Town.scene");
    // The scene path loads as an ordinary asset too, but gives no object; the scene itself has to
    // come through LoadScene().
    EXPECT_FALSE(concrete->GetObject());
    const ScenePtr scene = ResourceManager::LoadScene("Assets/Town.scene");
    ASSERT_TRUE(runUntil([&] { return scene->sceneState() == UScene::SceneState::Loaded; }));
}

TEST_F(BundleKinds, AThrowingLoaderRoutineIsDroppedAndTheQueueGoesOn) {
    publish();
    start();
    struct Throws {
        static host::Routine run() {
            // Yielding first puts the throw in a later frame, when the queue is resuming the
            // routine and not the code that added it.
            co_yield host::nextFrame;
            throw base::Error("broken routine");
        }
        // Takes a pointer because the body runs later, from the queue; the flag must outlive the
        // frames in which that can happen.
        static host::Routine mark(bool* done) {
            *done = true;
            co_return;
        }
    };
    bool done = false;
    provider()->LoadAsset_(Throws::run());
    provider()->LoadAsset_(Throws::mark(&done));
    ASSERT_TRUE(runUntil([&] { return done; }));
    EXPECT_THAT(errors(), Contains(HasSubstr("broken routine")));

    // After Close() the queue accepts no more work: the routine is dropped without being run, even
    // though frames still pass.
    provider()->Close();
    bool late = false;
    provider()->LoadAsset_(Throws::mark(&late));
    runFrames(2);
    EXPECT_FALSE(late);
}

TEST_F(BundleKinds, ADisposedHandleReleasesItsBundleOnceAndIsNotHandedOut) {
    add("a.ab", "Assets/a.bytes");
    publish();
    start();
    const AssetPtr first = loaded("Assets/a.bytes");
    const AssetPtr second = loaded("Assets/a.bytes");
    // Both requests share one handle, so disposing it through first also ends it for second.
    EXPECT_EQ(first, second);
    first->Dispose();
    // The second Dispose() must do nothing; releasing twice would take away a reference the handle
    // no longer holds.
    first->Dispose();
    runFrames(1);
    EXPECT_TRUE(liveBundles().empty());
    // The disposed handle must not be served from the cache, so a new one is created and loads the
    // bundle again.
    const AssetPtr fresh = loaded("Assets/a.bytes");
    EXPECT_NE(fresh, first);
    EXPECT_EQ(textOf(fresh), "text of Assets/a.bytes");
}

TEST_F(BundleKinds, ADroppedPendingHandleStillCallsBack) {
    add("a.ab", "Assets/a.bytes");
    publish();
    start();
    std::string text;
    // The returned handle is thrown away on purpose. The pending load has to keep the asset alive
    // until the callback has run, and must let go afterwards, or the bundle would stay live.
    ResourceManager::LoadAsset("Assets/a.bytes",
                               [&](const AssetPtr& asset) { text = asset->GetObject<host::TextAsset>()->text(); });
    ASSERT_TRUE(runUntil([&] { return !text.empty(); }));
    EXPECT_EQ(text, "text of Assets/a.bytes");
    runFrames(2);
    EXPECT_TRUE(liveBundles().empty()) << "released once it completed";

    // Disposed while pending, it never completes and lets go of its bundle.
    bool called = false;
    const AssetPtr pending = ResourceManager::LoadAsset("Assets/a.bytes", [&](const AssetPtr&) { called = true; });
    // Dispose() differs from merely dropping the handle: it cancels the callback. The five frames
    // leave room for a load that wrongly went on to show itself.
    pending->Dispose();
    runFrames(5);
    EXPECT_FALSE(called);
    EXPECT_TRUE(liveBundles().empty());
}

}  // namespace
}  // namespace ovix::resource

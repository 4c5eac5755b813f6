/*
 * Tests the static resource facade together with the asset handles, the handle cache and the
 * scheduler beneath it. A fake provider and a recording analyzer append to one shared list of
 * strings, so a test can compare the order of calls across objects in a single check. Facade tests
 * either install the provider directly or go through Initialize, which also opens it and registers
 * for its completion. The handle tests complete assets by hand and call Update or runFrames when
 * queued work has to run. Providers are held by the facade beyond a single call, so whatever they
 * refer to must live as long as they do.
 */
#include "resource/core/resource_manager.h"

#include <thread>

#include "host/assets/asset.h"
#include "host/scene/scene_object.h"
#include "resource/core/handle_cache.h"
#include "resource/core/job_scheduler.h"
#include "resource/types.h"
#include "support/host_test.h"
#include "test_asset.h"

namespace ovix::resource {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

/// Says what the facade asked, in order.
class FakeProvider final : public IAssetProvider {
public:
    // The list is held by reference and must outlive the provider, which the facade may keep after
    // the test has dropped its own pointer.
    explicit FakeProvider(std::string name, std::vector<std::string>& calls) : _name(std::move(name)), _calls(calls) {}

    void addCompleted(Callback callback) override {
        _calls.push_back(_name + " completed+");
        // Kept but not run, so that the test decides when the provider reports itself complete.
        completed.push_back(std::move(callback));
    }
    void removeCompleted(const Callback&) override {}
    std::string tag() const override { return _name; }
    int build() const override { return 7; }
    BundleInfoList GetInvalidatedBundles(Manifest::BundleLoad load) override {
        // The flags are recorded as a plain number, which lets a test check exactly what value the
        // facade passed on.
        _calls.push_back(_name + " invalidated " + std::to_string(static_cast<int>(load)));
        return {};
    }
    BundleInfoList GetInvalidatedBundles(std::string_view) override { return {}; }
    JobList EnsureBundles(const BundleInfoList&, Callback) override { return {}; }
    JobPtr EnsureBundle(const BundleInfoPtr&) override { return {}; }
    BundleInfoList GetTargetAssetsBundles(std::span<const std::string>) override { return {}; }
    std::string Find(std::string_view) override { return ""; }
    void ForEachTask(const TaskVisitor&) override {}
    JobList getDownloadingJobs() override { return {}; }
    ScenePtr LoadScene(std::string_view) override { return {}; }
    ScenePtr LoadSceneAdditive(std::string_view) override { return {}; }
    FileSystemPtr GetFileSystem(std::string_view) override { return {}; }
    BundlePtr GetBundle(std::string_view) override { return {}; }
    AssetPtr GetAsset(std::string_view assetPath, const base::Type*, EAssetHints hints) override {
        // The suffix appears when the hints equal Synchronized exactly; a combination with another
        // hint would be recorded without it.
        _calls.push_back(_name + " asset " + std::string(assetPath) +
                         (hints == EAssetHints::Synchronized ? " sync" : ""));
        return asset;
    }
    bool IsAssetAvailable(std::string_view) override { return false; }
    bool IsAssetExists(std::string_view) override { return false; }
    bool IsBundleAvailable(std::string_view) override { return false; }
    void CollectAssets(std::vector<AssetPtr>&) override {}
    void Open(const ResourceManagerArgs&) override { _calls.push_back(_name + " open"); }
    void Close() override { _calls.push_back(_name + " close"); }
    void Dump(std::vector<std::string>&, std::vector<std::string>&) override {}

    // Answered for whatever path is asked. While it is null, the facade has to make a failure
    // handle by itself.
    AssetPtr asset;
    std::vector<Callback> completed;

private:
    std::string _name;
    std::vector<std::string>& _calls;
};

// Records opening and ending alone; the other calls stay silent so that they don't clutter the
// list shared with the provider.
class RecordingAnalyzer final : public IAssetsAnalyzer {
public:
    explicit RecordingAnalyzer(std::vector<std::string>& calls) : _calls(calls) {}
    void OnAssetOpen(std::string_view path) override { _calls.push_back("open " + std::string(path)); }
    void OnAssetAccess(std::string_view) override {}
    void OnAssetClose(std::string_view) override {}
    void Begin() override {}
    void End() override { _calls.push_back("end"); }
    void update() override {}

private:
    std::vector<std::string>& _calls;
};

struct Facade : support::HostTest {
    Facade() { registerTypes(); }

    std::shared_ptr<FakeProvider> install(std::string name) {
        auto provider = std::make_shared<FakeProvider>(std::move(name), calls);
        // This bypasses Initialize, so the list holds no "open" or "completed+" entry and starts
        // with the first request of the test.
        ResourceManager::setProvider(provider);
        return provider;
    }

    std::vector<std::string> calls;
};

TEST_F(Facade, WithoutAProviderItAnswersEmptyAndRefusesRequests) {
    EXPECT_FALSE(ResourceManager::isInited());
    EXPECT_EQ(ResourceManager::tag(), "");
    // The value -1 can't be confused with the 7 that the fake provider reports as its build.
    EXPECT_EQ(ResourceManager::build(), -1);
    EXPECT_THROW(ResourceManager::LoadAsset("a"), base::InvalidOperationError);
    EXPECT_THROW(ResourceManager::SearchAsset("a"), base::NotImplementedError);
    // The three cases cover both additions: "stats" gets the folder and the extension,
    // "Assets/a/b.bytes" stays as it is, and "x.bytes" gets just the folder.
    const auto [paths, expected] =
        std::pair{std::vector<std::string>{"stats", "Assets/a/b.bytes", "x.bytes"},
                  std::vector<std::string>{"Assets/stats.bytes", "Assets/a/b.bytes", "Assets/x.bytes"}};
    for (std::size_t i = 0; i < paths.size(); ++i)
        EXPECT_EQ(ResourceManager::NormalizedListPath(paths[i]), expected[i]);
}

TEST_F(Facade, ASecondStartClosesTheFirstProviderBeforeTheNewOneOpensAndKeepsTheListener) {
    const auto listener = std::make_shared<EmptyAssetProviderListener>();
    ResourceManager::SetListener(listener);
    ResourceManagerArgs args;
    args.urls = {"http://a/android"};
    // Both callbacks write to the same list as the providers, which fixes their place among the
    // open and close calls.
    args.oninitialize = [&] { calls.push_back("initialize"); };
    args.oncomplete = [&] { calls.push_back("complete"); };
    ResourceManager::Initialize(args, std::make_shared<FakeProvider>("first", calls));
    args.urls = {"http://b/android", "http://c/android"};
    const auto second = std::make_shared<FakeProvider>("second", calls);
    ResourceManager::Initialize(args, second);

    // The first provider closes before the second "initialize", so the two are not open at the
    // same time. "complete" is absent, because neither provider has reported completion yet.
    EXPECT_THAT(calls, ElementsAre("initialize", "first open", "first completed+", "first close", "initialize",
                                   "second open", "second completed+"));
    EXPECT_EQ(ResourceManager::GetAssetProvider(), second);
    // The second start was given no listener, and the one set beforehand must survive it.
    EXPECT_EQ(ResourceManager::GetListener(), listener);
    EXPECT_THAT(ResourceManager::urls(), ElementsAre("http://b/android", "http://c/android"));
    EXPECT_TRUE(JobScheduler::isInitialized());
    // Runs the callback that the facade registered with the second provider; oncomplete is reached
    // by this way and not by Initialize itself.
    second->completed.at(0)();
    EXPECT_EQ(calls.back(), "complete");
}

TEST_F(Facade, AStartWithoutAListenerInstallsAnEmptyOne) {
    ResourceManager::Initialize({}, std::make_shared<FakeProvider>("only", calls));
    EXPECT_TRUE(std::dynamic_pointer_cast<EmptyAssetProviderListener>(ResourceManager::GetListener()));
}

TEST_F(Facade, EveryLoadGivesAHandleAndACallbackOnALoadedOneRunsBeforeTheReturn) {
    const auto provider = install("p");
    std::vector<std::string> seen;
    // The provider's asset is still null here, so the facade answers with a failure handle. That
    // handle already counts as loaded, hence the callback has run by the time the call returns,
    // and it can read the path asked for.
    const auto none = ResourceManager::LoadAsset("nothing", [&](const AssetPtr& a) { seen.push_back(a->assetPath()); });
    EXPECT_TRUE(std::dynamic_pointer_cast<UFailureAsset>(none));
    EXPECT_FALSE(none->isValid());
    EXPECT_THAT(seen, ElementsAre("nothing")) << "a failure handle is loaded at once";

    const auto asset = TestAsset::make("a");
    // Completed before the request, so the callback has nothing to wait for and must run inside
    // the call below.
    asset->finish();
    provider->asset = asset;
    EXPECT_EQ(ResourceManager::TryLoadAssetSync<host::TextAsset>("a", [&](const AssetPtr&) { seen.push_back("a"); }),
              asset);
    EXPECT_THAT(seen, ElementsAre("nothing", "a"));
    // The second entry ends in " sync", which shows that the synchronous variant hands its hint
    // down to the provider.
    EXPECT_THAT(calls, ElementsAre("p asset nothing", "p asset a sync"));

    ResourceManager::GetInvalidatedBundles();
    // Called without an argument, the facade passes on a BundleLoad whose numeric value is 15.
    EXPECT_EQ(calls.back(), "p invalidated 15");
    EXPECT_EQ(ResourceManager::FindFileSystem("a"), nullptr);
}

TEST_F(Facade, CloseAbortsTheWorkersWhileTheSchedulerStillStandsThenEndsTheAnalyzerEachTime) {
    struct Worker final : IDownloadWorker {
        void Abort() override {
            schedulerUp = JobScheduler::isInitialized();
            // The worker takes itself off the list while Close is still aborting workers, so Close
            // must cope with the list changing under it.
            ResourceManager::RemoveWorker(*this);
        }
        // Empty until Abort runs, which tells a worker that was not aborted from one aborted after
        // the scheduler had gone.
        std::optional<bool> schedulerUp;
    } worker;
    ResourceManager::Initialize({}, std::make_shared<FakeProvider>("p", calls));
    ResourceManager::AddWorker(worker);
    ResourceManager::setAnalyzer(std::make_shared<RecordingAnalyzer>(calls));
    // Drops the entries made by Initialize, so the check at the end starts with "open x".
    calls.clear();
    ResourceManager::onAssetOpen("x");

    ResourceManager::Close();
    EXPECT_EQ(worker.schedulerUp, true);
    EXPECT_FALSE(JobScheduler::isInitialized());
    EXPECT_FALSE(ResourceManager::isInited());
    // The provider is gone by now, so this call adds no second "p close", yet the analyzer is
    // ended again.
    ResourceManager::Close();
    EXPECT_THAT(calls, ElementsAre("open x", "p close", "end", "end"));
}

struct AssetHandles : support::HostTest {
    AssetHandles() {
        registerTypes();
        JobScheduler::Initialize();
    }
};

TEST_F(AssetHandles, CallbacksRunOnceInOrderAndOneThatThrowsIsLoggedWithoutStoppingTheRest) {
    const auto asset = TestAsset::make("Assets/a.txt");
    std::vector<int> ran;
    asset->addCompleted([&](const AssetPtr&) { ran.push_back(1); });
    asset->addCompleted([&](const AssetPtr&) {
        ran.push_back(2);
        throw base::FormatError("broken");
    });
    // Held in a variable so that the same callback can be given to both addCompleted and
    // removeCompleted. If the removal failed, 99 would turn up between 2 and 3.
    const UAsset::Callback removed = [&](const AssetPtr&) { ran.push_back(99); };
    asset->addCompleted(removed);
    asset->addCompleted([&](const AssetPtr&) { ran.push_back(3); });
    asset->removeCompleted(removed);
    asset->finish();
    // The callbacks were used up by the first completion; running them again would give 1, 2, 3
    // twice.
    asset->finish();
    EXPECT_THAT(ran, ElementsAre(1, 2, 3));
    // One entry is expected: the callback that threw is logged once, and the second finish adds
    // nothing.
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("UAsset Exception: Assets/a.txt")));

    // On a loaded handle it runs at once, unshielded.
    EXPECT_THROW(asset->addCompleted([](const AssetPtr&) { throw base::FormatError("late"); }), base::FormatError);
}

TEST_F(AssetHandles, ADisposedHandleGivesNoObjectAndADroppedOneIsReleasedOnTheNextUpdate) {
    const auto text = host::makeAsset<host::TextAsset>(base::toBytes(std::string_view("hi")));
    auto asset = TestAsset::make("a", &base::typeOf<host::TextAsset>());
    asset->finish(text);
    EXPECT_EQ(asset->GetObject<host::TextAsset>(), text);
    // Asking for a type the object doesn't have throws instead of giving null, so a wrong request
    // can't pass for a missing object.
    EXPECT_THROW(asset->GetObject<host::SceneObject>(), base::InvalidCastError);
    // A shared pointer to the list, taken now so that the records stay readable whatever becomes
    // of the handle.
    const auto releases = asset->releases;
    asset->Dispose();
    // The second call finds the handle disposed already and adds no second record.
    asset->Dispose();
    EXPECT_FALSE(asset->GetObject());
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("already disposed")));

    auto dropped = TestAsset::make("b");
    // Both handles write to one list from here on, which shows the order of their releases.
    dropped->releases = releases;
    // Dropping the last reference only queues the release, so the list is unchanged until Update.
    // The explicit Dispose above was recorded without one.
    dropped.reset();
    EXPECT_THAT(*releases, ElementsAre("a disposed"));
    JobScheduler::Update();
    EXPECT_THAT(*releases, ElementsAre("a disposed", "b dropped"));
}

TEST_F(AssetHandles, CachesCountDisposedHandlesAsAbsent) {
    HandleCache<UAsset> cache;
    const auto live = TestAsset::make("a");
    cache.store("a", live);
    // The temporary handle dies at the end of this statement. The cache doesn't keep it alive, so
    // the lookup below finds nothing.
    cache.store("b", TestAsset::make("b"));
    EXPECT_EQ(cache.find("a"), live);
    EXPECT_EQ(cache.find("b"), nullptr);
    live->Dispose();
    // live is still referenced here, but a disposed handle is of no more use to a caller than a
    // missing one.
    EXPECT_EQ(cache.find("a"), nullptr);
    EXPECT_TRUE(cache.live().empty());
}

TEST_F(AssetHandles, TheSchedulerRunsWorkOfOtherThreadsOnUpdateAndKeepsWhatFollowsAFailure) {
    std::vector<std::string> ran;
    std::thread([&] {
        JobScheduler::DispatchMain([&] { ran.push_back("one"); });
        JobScheduler::DispatchMain([] { throw base::FormatError("two"); });
        // The join makes sure that the three pieces of work are queued before the test looks, and
        // that none of them ran on the other thread.
        JobScheduler::DispatchMain([&] { ran.push_back("three"); });
    }).join();
    EXPECT_TRUE(ran.empty());
    // Update runs "one" and then meets the failure, which reaches the caller. "three" must stay
    // queued for the next Update instead of being lost with it.
    EXPECT_THROW(JobScheduler::Update(), base::FormatError);
    EXPECT_THAT(ran, ElementsAre("one"));
    JobScheduler::Update();
    EXPECT_THAT(ran, ElementsAre("one", "three"));

    JobScheduler::DispatchAfter([&] { ran.push_back("later"); }, 0.1f);
    // Five frames of 0.01 s make 0.05 s, short of the delay of 0.1 s. Ten more bring the total to
    // 0.15 s, and the work has run.
    runFrames(5, 0.01);
    EXPECT_EQ(ran.size(), 2u);
    runFrames(10, 0.01);
    EXPECT_EQ(ran.back(), "later");
}

TEST_F(AssetHandles, ABatchCompletesWithItsLastAsset) {
    std::vector<std::string> calls;
    const auto provider = std::make_shared<FakeProvider>("p", calls);
    ResourceManager::setProvider(provider);
    const auto first = TestAsset::make("a");
    provider->asset = first;
    // The provider gives the same handle for both paths, so a single finish completes both entries
    // while the batch must still report just once.
    std::vector<std::string> paths{"a", "a"};
    const auto batch = ResourceManager::LoadAssets(paths);
    int completed = 0;
    batch->addCompleted([&](const std::shared_ptr<UAssets>&) { ++completed; });
    EXPECT_FALSE(batch->isLoaded());
    first->finish();
    EXPECT_TRUE(batch->isLoaded());
    EXPECT_EQ(completed, 1);
    // The list of calls is local to this test and the provider refers to it, so the facade must
    // let go of the provider before the list is destroyed.
    ResourceManager::setProvider(nullptr);
}

}  // namespace
}  // namespace ovix::resource

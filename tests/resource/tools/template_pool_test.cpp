/*
 * Tests pools of template instances, the handles that wrap an instance, and the set that keeps one
 * pool per path. An instance is either handed out, which `count` tells, or idle under the pool's
 * root, which `poolSize` tells; `Instantiate` and `Destroy` move it between the two. Since the
 * stub provider holds the template back until `finish`, the tests can act before, during and after
 * loading. Releasing a pool ends the cycle: it gives out nothing more and keeps nothing that comes
 * back.
 */
#include "resource/tools/template_pool.h"

#include "host/math/rotation.h"
#include "resource/tools/stub_provider.h"
#include "support/host_test.h"

namespace ovix::resource {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class TemplatePoolTest : public support::HostTest {
protected:
    std::shared_ptr<support::StubProvider> provider = support::StubProvider::install();
    host::Ref<host::SceneObject> crate = makeTemplate();
    host::Ref<host::Transform> root = &host::SceneObject::create("pool root")->transform();

    // An idle instance has to return to this scale and rotation, whatever its user did to it.
    static host::Ref<host::SceneObject> makeTemplate() {
        auto original = host::SceneObject::createTemplate("Crate");
        original->transform().setLocalScale(host::Vec3(2));
        original->transform().setLocalEulerAngles({0, 90, 0});
        return original;
    }

    // The pool comes first because creating it requests the asset; `finish` needs that live asset
    // to complete.
    std::shared_ptr<TemplatePool> loadedPool(int capacity) {
        auto pool = TemplatePool::create(root, "Assets/crate.template", capacity);
        provider->finish("Assets/crate.template", crate);
        return pool;
    }
};

TEST_F(TemplatePoolTest, KeepsOneIdleInstanceMoreThanItsCapacityAndReusesTheLastReturned) {
    const auto pool = loadedPool(2);
    std::vector<host::Ref<host::SceneObject>> out;
    for (int i = 0; i < 4; ++i) out.push_back(pool->Instantiate());
    EXPECT_EQ(pool->count(), 4);
    for (const auto& instance : out) {
        // Changed before the return, so the scale of 2 checked below can only come from a reset.
        instance->transform().setLocalScale(host::Vec3(7));
        pool->Destroy(instance);
    }
    // With capacity 2 the first three returns stay idle and the fourth is dropped. Its destruction
    // is deferred, hence the frame before the check.
    EXPECT_EQ(pool->poolSize(), 3);
    EXPECT_EQ(pool->count(), 0);
    runFrames();
    EXPECT_FALSE(out[3]) << "the fourth returned instance is destroyed";

    const auto idle = out[2];
    EXPECT_FALSE(idle->activeSelf());
    EXPECT_EQ(idle->transform().parent(), root);
    EXPECT_THAT(idle->transform().localScale(), support::IsNear(host::Vec3(2)));
    EXPECT_THAT(idle->transform().localEulerAngles(), support::IsNear(host::Vec3(0, 90, 0), 1e-3f));

    // The idle instances are 0, 1 and 2 in order of return, and the last one in is the first one
    // out.
    EXPECT_EQ(pool->Instantiate(), out[2]);
    EXPECT_EQ(pool->Instantiate(), out[1]);
    EXPECT_EQ(pool->count(), 2);

    // A capacity of 0 sets no limit. The five new instances sit at indices 4 to 8 of `out`, so the
    // return loop starts at 4 and leaves the other pool's instances alone.
    const auto unbounded = loadedPool(0);
    for (int i = 0; i < 5; ++i) out.push_back(unbounded->Instantiate());
    for (std::size_t i = 4; i < out.size(); ++i) unbounded->Destroy(out[i]);
    EXPECT_EQ(unbounded->poolSize(), 5);
}

TEST_F(TemplatePoolTest, WaitsForItsTemplateAndShieldsEachCallback) {
    const auto pool = TemplatePool::create(root, "Assets/crate.template", 0);
    // Before the template is there, the call answers null and logs an error instead of waiting.
    EXPECT_FALSE(pool->Instantiate());
    EXPECT_THAT(errors(), ElementsAre("TemplatePool(Assets/crate.template) 加载未完成"));
    // Emptied so that the later check of the log sees just the callback errors.
    clearLog();

    std::string calls;
    pool->addCompleted([&] { calls += 'a'; });
    pool->addCompleted([&] {
        // The letter is added before the throw, so the string shows that this callback ran as well
        // as failed.
        calls += 'b';
        throw base::FormatError("bad");
    });
    pool->addCompleted([&] { calls += 'c'; });

    // Taken before loading, the handle is empty and gets its instance when the template arrives.
    const auto early = pool->GetHandle();
    early->addCompleted([&](const TemplatePool::HandlePtr&) { calls += '1'; });
    early->addCompleted([&](const TemplatePool::HandlePtr&) { throw base::FormatError("worse"); });
    early->addCompleted([&](const TemplatePool::HandlePtr& handle) { calls += handle->isValid() ? '3' : 'x'; });
    EXPECT_FALSE(early->isLoaded());
    EXPECT_FALSE(early->isValid());

    provider->finish("Assets/crate.template", crate);
    // The pool's callbacks run in the order they were added, then those of the handle. The two
    // that throw are logged, and the ones after them still run.
    EXPECT_EQ(calls, "abc13");
    EXPECT_THAT(errors(), ElementsAre("TemplatePool(Assets/crate.template) Exception: bad",
                                      "Handle(Assets/crate.template) Exception: worse"));
    EXPECT_TRUE(early->isValid());
    EXPECT_EQ(pool->count(), 1);

    // Later, both run at once.
    const auto late = pool->GetHandle();
    // From a loaded pool the handle has its instance at once, and `addCompleted` calls back before
    // it returns.
    EXPECT_TRUE(late->isValid());
    late->addCompleted([&](const TemplatePool::HandlePtr&) { calls += 'L'; });
    pool->addCompleted([&] { calls += 'P'; });
    EXPECT_EQ(calls, "abc13LP");

    late->Release();
    // A second release does nothing: `count` went from 2 to 1 with the first and stays there, with
    // one idle instance.
    late->Release();
    EXPECT_FALSE(late->isValid());
    EXPECT_EQ(pool->count(), 1);
    EXPECT_EQ(pool->poolSize(), 1);
}

TEST_F(TemplatePoolTest, AFailedTemplateCompletesWithoutInstances) {
    const auto pool = TemplatePool::create(root, "Assets/missing.template", 0);
    const auto handle = pool->GetHandle();
    bool completed = false;
    handle->addCompleted([&](const TemplatePool::HandlePtr&) { completed = true; });
    // The load ends without an object, so the handle completes but stays invalid.
    provider->finish("Assets/missing.template");
    EXPECT_TRUE(completed);
    EXPECT_FALSE(handle->isValid());
    EXPECT_FALSE(pool->Instantiate());
    // An invalid handle can still be used: it reads as unnamed and inactive, and `SetActive` and
    // `Release` pass without effect.
    EXPECT_EQ(handle->name(), "");
    EXPECT_FALSE(handle->activeSelf());
    handle->SetActive(true);
    handle->Release();
}

TEST_F(TemplatePoolTest, SkipsIdleInstancesThatWereDestroyedBehindItsBack) {
    const auto pool = loadedPool(0);
    const auto first = pool->Instantiate();
    const auto second = pool->Instantiate();
    pool->Destroy(first);
    pool->Destroy(second);
    // This one was returned last and would be handed out next. It is destroyed at once, while the
    // pool still lists it.
    host::destroyImmediately(second);

    // The dead entry is skipped in favour of `first`. That leaves nothing idle, so the next call
    // makes a new instance.
    EXPECT_EQ(pool->Instantiate(), first);
    const auto fresh = pool->Instantiate();
    EXPECT_TRUE(fresh);
    EXPECT_NE(fresh, second);
    EXPECT_EQ(pool->count(), 2);
}

TEST_F(TemplatePoolTest, AReleasedPoolHandsOutNothingAndDestroysWhatComesBack) {
    const auto pool = loadedPool(0);
    const auto out = pool->Instantiate();
    const auto idle = pool->Instantiate();
    const auto handle = pool->GetHandle();
    EXPECT_TRUE(handle->isValid());
    pool->Destroy(idle);

    // Three instances exist here: one idle, which goes right away, and two still out, one of them
    // in the handle.
    pool->Release();
    EXPECT_FALSE(idle) << "idle instances go at once";
    EXPECT_FALSE(pool->isLoaded());
    EXPECT_EQ(pool->assetPath(), "");
    EXPECT_FALSE(pool->GetHandle());
    EXPECT_FALSE(pool->Instantiate());

    // Returned after the release, these are destroyed rather than kept, once a frame has run.
    pool->Destroy(out);
    handle->Release();
    EXPECT_EQ(pool->poolSize(), 0);
    runFrames();
    EXPECT_FALSE(out);
    EXPECT_FALSE(provider->asset("Assets/crate.template")) << "the template's handle is dropped";
}

TEST_F(TemplatePoolTest, AHandleWaitingOnAReleasedPoolNeverCompletes) {
    const auto pool = TemplatePool::create(root, "Assets/crate.template", 0);
    const auto handle = pool->GetHandle();
    bool completed = false;
    handle->addCompleted([&](const TemplatePool::HandlePtr&) { completed = true; });
    // The test takes its own pointer before the release; without it the asset could be gone and
    // there would be nothing left to finish.
    const auto asset = provider->asset("Assets/crate.template");
    pool->Release();
    asset->finish(crate);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(handle->isValid());
}

TEST_F(TemplatePoolTest, HandlesPlaceTheirInstance) {
    const auto pool = loadedPool(0);
    const auto handle = pool->GetHandle();
    const auto parent = &host::SceneObject::create("parent")->transform();
    parent->setLocalPosition({5, 0, 0});
    handle->transform().setLocalPosition({1, 0, 0});
    // The world position is kept: the instance stays at x = 1 under a parent at x = 5, so its
    // local x becomes -4.
    handle->SetParent(parent, true);
    EXPECT_EQ(handle->parent(), parent);
    EXPECT_THAT(handle->transform().localPosition(), support::IsNear(host::Vec3(-4, 0, 0)));
    handle->setName("box");
    EXPECT_EQ(handle->name(), "box");
    EXPECT_EQ(handle->GetComponent<host::Transform>(), &handle->transform());
    handle->SetActive(false);
    EXPECT_FALSE(handle->activeInHierarchy());

    // Wraps an instance that was already taken from the pool. Releasing the wrapper returns it,
    // and the first handle's instance stays out, so one is idle.
    const auto wrapped = TemplatePool::Handle::create(pool, pool->Instantiate());
    EXPECT_TRUE(wrapped->isValid());
    wrapped->Release();
    EXPECT_EQ(pool->poolSize(), 1);
}

TEST_F(TemplatePoolTest, PoolsByPathShareOnePoolEach) {
    TemplatePools pools(root);
    const auto handle = pools.Alloc("Assets/crate.template");
    // `Alloc` has already made this pool with capacity 0, so the 5 is ignored.
    const auto& pool = pools.GetTemplatePool("Assets/crate.template", 5);
    EXPECT_EQ(pool->capacity(), 0) << "the capacity counts only when the pool is made";
    provider->finish("Assets/crate.template", crate);
    EXPECT_TRUE(handle->isValid());
    const auto instance = pools.Instantiate("Assets/crate.template");
    // One instance belongs to the handle and one was taken directly, both from a single request
    // for the template.
    EXPECT_EQ(pool->count(), 2);
    EXPECT_THAT(provider->requests, ElementsAre("Assets/crate.template"));

    pool->Destroy(instance);
    // Draining removes the idle instances but keeps the template loaded.
    pools.Drain();
    EXPECT_TRUE(pool->isLoaded());
    EXPECT_EQ(pool->poolSize(), 0);

    // This copy keeps the pool alive after the set lets go of it, so its state can still be
    // checked.
    const auto kept = pool;
    pools.Release();
    EXPECT_FALSE(kept->isLoaded());
    pools.GetTemplatePool("Assets/crate.template", 0);
    EXPECT_EQ(provider->requests.size(), 2u) << "a released set makes new pools";
}

TEST_F(TemplatePoolTest, PoolsCanKeepTheirRootAcrossScenes) {
    const auto holder = host::SceneObject::create("pools");
    TemplatePools pools(holder, true);
    // Answers null because nothing is loaded yet, but it makes the pool and so starts the load
    // that `finish` completes.
    const auto instance = pools.Instantiate("Assets/crate.template");
    EXPECT_FALSE(instance);
    provider->finish("Assets/crate.template", crate);
    const auto made = pools.Instantiate("Assets/crate.template");
    pools.GetTemplatePool("Assets/crate.template", 0)->Destroy(made);
    EXPECT_EQ(made->transform().parent(), &holder->transform());
    EXPECT_NE(holder->scene(), host::Scene::active()) << "kept across scenes";
}

}  // namespace
}  // namespace ovix::resource

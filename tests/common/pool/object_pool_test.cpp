/*
 * Checks a keyed object pool and the value boxes that live on top of scopes. `Bullet` records its
 * callbacks in a static text, so expectations show which objects were given back or destroyed, and
 * in what order. Objects go from `Alloc` into use, through `Dealloc` to the free list of their
 * key, and out again oldest first. Boxes follow the same cycle, but a managed one is given back by
 * the scope that was innermost when it was created.
 */
#include "common/pool/object_pool.h"

#include "common/pool/value_utils.h"
#include "support/host_test.h"

namespace sample {

/// Goes by its first argument, and notes "-" for `Dealloc` and "x" for `Destroy`.
struct Bullet : ovix::common::Pool::IObject {
    void Alloc(const base::ValueList& args) override { name = args.empty() ? "" : args[0].toText(); }
    void Dealloc() override { trace += "-" + name; }
    void Destroy() override {
        trace += "x" + name;
        if (onDestroy) onDestroy();
    }

    static inline std::string trace;
    std::string name;
    std::function<void()> onDestroy;
};

}  // namespace sample

namespace {

using Engine::OvxValueUtils;
using sample::Bullet;

class ObjectPoolTest : public support::HostTest {
protected:
    ovix::common::Pool::ObjectPoolMgr& pool = ovix::common::Pool::ObjectPoolMgr::Instance();
};

TEST_F(ObjectPoolTest, ObjectsComeBackOldestFirstAndOnlyOnce) {
    const auto a = pool.Alloc<Bullet>({"a"}), b = pool.Alloc<Bullet>({"b"});
    // The second a, the bullet the pool did not make and the null pointer are ignored, leaving
    // "-a-b".
    for (const auto& bullet : {a, a, b, std::make_shared<Bullet>(), std::shared_ptr<Bullet>()}) pool.Dealloc(bullet);
    EXPECT_EQ(Bullet::trace, "-a-b");

    EXPECT_NE(pool.Alloc<Bullet>({}, "other"), a);
    // The type's name is the default key, so this draws from the same free list; a was given back
    // first and returns first.
    EXPECT_EQ(pool.Alloc<Bullet>({"again"}, "sample.Bullet"), a);
    EXPECT_EQ(a->name, "again");
    EXPECT_EQ(pool.Alloc<Bullet>(), b);
    EXPECT_THAT(pool.Alloc<Bullet>(), testing::Not(testing::AnyOf(a, b)));
}

TEST_F(ObjectPoolTest, AFreeObjectOfAnotherTypeIsDroppedSilently) {
    // A weak pointer leaves the pool as sole owner, so expiry proves that the pool let go.
    const std::weak_ptr bullet = pool.Alloc<Bullet>({"a"}, "mixed");
    pool.DeallocAll();
    EXPECT_TRUE(pool.Alloc<Engine::OvxIntValue>({}, "mixed"));
    EXPECT_TRUE(bullet.expired());
    EXPECT_EQ(Bullet::trace, "-a");
}

TEST_F(ObjectPoolTest, DestroyingAKeyLeavesTheOthersAlone) {
    const auto a = pool.Alloc<Bullet>({"a"}), b = pool.Alloc<Bullet>({"b"});
    pool.Alloc<Bullet>({"c"}, "other");
    pool.Dealloc(b);
    pool.DestroyAllObject<Bullet>();
    // Given-back b comes first; a, still in use, is given back before anything is destroyed. Then
    // the free list goes in order, b before a, and c under "other" is untouched.
    EXPECT_EQ(Bullet::trace, "-b-axbxa");
    pool.DeallocAll<Bullet>("other");
    EXPECT_EQ(Bullet::trace, "-b-axbxa-c");
}

TEST_F(ObjectPoolTest, DestroyReachesEachObjectOnceWithoutDealloc) {
    const auto owner = pool.Alloc<Bullet>({"o"}), part = pool.Alloc<Bullet>({"p"}), other = pool.Alloc<Bullet>({"b"});
    // Gives another object back in the middle of `Destroy`. The part is noted as "-p", moves to
    // the free list and is destroyed from there once, after b.
    owner->onDestroy = [&] { pool.Dealloc(part); };
    pool.Destroy();
    pool.Dealloc(other);
    EXPECT_EQ(Bullet::trace, "xo-pxbxp");
    EXPECT_NE(pool.Alloc<Bullet>(), part);
}

using ValueBoxes = support::HostTest;

TEST_F(ValueBoxes, NestedScopesReturnTheirBoxesNewestFirst) {
    const auto box = [](bool managed) { return OvxValueUtils::createValue(1, managed); };
    auto outer = OvxValueUtils::block();
    const auto a = box(true);
    auto inner = OvxValueUtils::block();
    const auto b = box(true), c = box(true);

    inner.Dispose();
    // The inner scope gives back c and then b, and the free list hands them out in that order.
    EXPECT_EQ(box(false), c);
    // With the inner scope closed, b now belongs to the outer one and goes back before a.
    EXPECT_EQ(box(true), b);
    outer.Dispose();
    EXPECT_EQ(box(false), b);
    EXPECT_EQ(box(false), a);
    // A managed box needs an open scope, whereas unmanaged ones above do not.
    EXPECT_THROW(box(true), base::NullReferenceError);
}

TEST_F(ValueBoxes, ADisposedBoxIsReportedAndTheScopeStillCloses) {
    std::shared_ptr<Engine::OvxIntValue> kept;
    {
        const auto scope = OvxValueUtils::block();
        kept = OvxValueUtils::createValue(1, true);
        // Giving a box back early makes the scope fail on it later. On leaving the block that is
        // logged rather than thrown, and the remaining box is still returned.
        OvxValueUtils::createValue(2.f, true)->_dispose();
    }
    EXPECT_THAT(errors(), testing::ElementsAre(testing::HasSubstr("Engine.OvxFloatValue")));
    EXPECT_EQ(OvxValueUtils::createValue(3, false), kept);

    auto scope = OvxValueUtils::block();
    OvxValueUtils::createValue(true, true)->_dispose();
    // An explicit `Dispose` throws instead, yet the scope is closed, as the next line shows.
    EXPECT_THROW(scope.Dispose(), base::DisposedError);
    EXPECT_THROW(OvxValueUtils::createValue(1, true), base::NullReferenceError);
}

TEST_F(ValueBoxes, OnlyTheMatchingReaderSeesTheValue) {
    const auto read = [](auto number) {
        const base::Value passed = OvxValueUtils::createValue(number, false);
        const auto box = passed.as<std::shared_ptr<Engine::OvxValueBase>>();
        return base::format("{0} {1} {2} {3} {4}", OvxValueUtils::getIntValue(*box), OvxValueUtils::getBoolValue(*box),
                            OvxValueUtils::getUIntValue(*box), OvxValueUtils::getFloatValue(*box),
                            OvxValueUtils::getDoubleValue(*box));
    };
    // A reader of another type yields its zero value and does not throw or convert.
    EXPECT_EQ(read(-3), "-3 False 0 0 0");
    EXPECT_EQ(read(true), "0 True 0 0 0");
    EXPECT_EQ(read(4u), "0 False 4 0 0");
    EXPECT_EQ(read(1.5f), "0 False 0 1.5 0");
    EXPECT_EQ(read(2.5), "0 False 0 0 2.5");
    const std::int64_t large = 9007199254740993;
    EXPECT_EQ(OvxValueUtils::getFloatValue(*OvxValueUtils::createValue(large, false)), large);
}

}  // namespace

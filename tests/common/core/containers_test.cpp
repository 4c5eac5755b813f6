/*
 * Covers the shared containers, attribute-driven field copying and the layer tables. The
 * containers are tested mainly for what happens when they change while being walked or invoked,
 * since callbacks here clear a map or append to a list in mid-pass. The copying tests declare two
 * small described types, one derived from the other, to show that the run-time type decides which
 * fields are copied.
 */
#include "common/core/action_list.h"
#include "common/core/animator_layer_define.h"
#include "common/core/clone_util.h"
#include "common/core/layer_define.h"
#include "common/core/multi_key_dictionary.h"
#include "support/host_test.h"

namespace ovix::common {
namespace {

TEST(KeyedDictionaries, CountFirstKeysAndMayChangeDuringAWalk) {
    TwoKeyDictionary<int, int, std::string> map;
    map.add(4, 5, "c");
    map.add(1, 3, "old");
    map.add(1, 2, "b");
    map.add(1, 3, "a");
    EXPECT_TRUE(map.remove(4, 5));
    EXPECT_FALSE(map.remove(9, 5));
    // Counts first keys, not entries: 4 still counts after its one entry is removed, and 1 counts
    // once for its two.
    EXPECT_EQ(map.count(), 2);

    std::string seen;
    map.forEach(nullptr);
    map.forEach([&](int first, int second, const std::string& value) {
        // The walk must go on over what was there at its start. Both entries are seen although the
        // first call empties the map, and key 3 keeps its earlier place after being overwritten.
        map.clear();
        seen += base::format("{0}{1}{2} ", first, second, value);
    });
    EXPECT_EQ(seen, "13a 12b ");
}

TEST(KeyedDictionaries, OnlyIndexingInserts) {
    FourKeyDictionary<int, std::string, int, int, int> four;
    four.add(1, "k", 3, 4, 7);
    int value = 0;
    EXPECT_TRUE(four.get(1, "k", 3, 4, value));
    EXPECT_EQ(value, 7);
    EXPECT_FALSE(four.get(2, "k", 3, 4, value));
    EXPECT_EQ(four.count(), 1);

    MultiKeyDictionary<int, int, int> multi;
    multi[1][2] = 3;
    // Reading through the index inserts key 5, while ContainsKey(6, 2) inserts nothing, so the
    // size is 2.
    EXPECT_TRUE(multi[5].empty());
    EXPECT_TRUE(multi.ContainsKey(1, 2));
    EXPECT_FALSE(multi.ContainsKey(6, 2));
    EXPECT_EQ(multi.size(), 2u);
}

TEST(ActionList, ReusesSlotsAndRunsWhatIsAppendedDuringThePass) {
    ActionListWithOutGC list;
    std::string calls;
    const auto action = [&](char name) { return ActionListWithOutGC::Action([&calls, name] { calls += name; }); };
    const auto a = action('a');
    list.add(a);
    list.add(action('b'));
    list.add([&] { list.add(action('d')); });
    // Frees the first slot, which the next add takes, so c runs before b. The third action appends
    // d, and the same pass reaches it: "cbd".
    list.del(a);
    list.add(action('c'));
    list.invoke();
    list.clear();
    list.invoke();
    EXPECT_EQ(calls, "cbd");
}

struct Unit : base::Object {
    int health = 0;
    int id = 0;

    static void describe(base::TypeBuilder<Unit>& type) {
        // The mark is what makes the field take part in cloning; id is described without it and is
        // left alone.
        type.field("health", &Unit::health).mark(CloneAttribute());
        type.field("id", &Unit::id);
    }
};

struct Hero : Unit {
    std::string title;

    static void describe(base::TypeBuilder<Hero>& type) {
        type.extends<Unit>();
        type.field("title", &Hero::title).mark(CloneAttribute());
    }
};

TEST(CloneUtil, CopiesTheMarkedFieldsOfTheRunTimeType) {
    base::Module::create("units").add<Unit, Hero>();
    Hero from, to;
    from.health = from.id = 5;
    from.title = "Sir";
    // Called through the base type, yet title is copied too, because the fields come from the
    // object's run-time type.
    CloneUtil::Clone<Unit>(from, to);
    EXPECT_EQ(std::tie(to.health, to.id, to.title), std::tuple(5, 0, "Sir"));

    Unit plain;
    // The target is a plain Unit and has no place for a Hero's fields, so the types must fit.
    EXPECT_THROW(CloneUtil::Clone<Unit>(from, plain), base::InvalidCastError);
}

TEST(Layers, OnlyListedAnimationLayersHaveADisplayText) {
    // 131072 + 262144, that is bits 17 and 18.
    static_assert(LayerDefine::AllMiniMap_Mask == 393216);
    EXPECT_EQ(AnimatorLayerDefine::getDesc(AnimatorLayerDefine::getLayerNameList().at(2)), "眼睛层");
    EXPECT_EQ(AnimatorLayerDefine::getDesc(AnimatorLayerDefine::PerformFacialLayer), std::nullopt);
}

}  // namespace
}  // namespace ovix::common

/*
 * Checks a resource id made of three numbers: how it is parsed, packed, printed and turned into
 * JSON. Ids are handled through shared pointers, so the tests tell equal values from the same
 * object. That matters once `Editorable` is off, because equal ids are then shared and a reader
 * must hand out copies.
 */
#include "common/ids/res_id.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "common/ids/res_id_converter.h"

namespace Game {
namespace {

TEST(ResId, BadPiecesReadAsZero) {
    // Missing or unreadable pieces become 0 and a fourth is dropped. The first number has 16 bits,
    // so 70000 does not fit, while the third takes the full 32.
    for (const auto& [text, id] : {std::pair{"7", "7,0,0"},
                                   {"1,2,3,4", "1,2,3"},
                                   {"1,,3", "1,0,3"},
                                   {"70000,1,1", "0,1,1"},
                                   {"-1, +2 ,4294967295", "0,2,4294967295"}})
        EXPECT_EQ(ResId::Parse(text)->ToString(), id);
    EXPECT_EQ(ResId::Parse(""), ResId::Empty());
    // "0" has the same value as the empty id but is another object.
    EXPECT_NE(ResId::Parse("0"), ResId::Empty());
    EXPECT_TRUE(ResId::same(ResId::Parse("0"), ResId::Empty()));
}

TEST(ResId, ArraysKeepTheWholeRes) {
    EXPECT_EQ(ResId::mk(std::vector{5, 1, 100023})->ToString(), "5,1,100023");
    EXPECT_EQ(ResId::mk(std::vector{5})->ToString(), "5,0,0");
    EXPECT_TRUE(ResId::mk(5, 1, 99999)->isSceneRes());
    EXPECT_FALSE(ResId::mk(5, 1, 100000)->isSceneRes());
}

TEST(ResId, CachedTextsFollowChanges) {
    const auto id = ResId::mk(1, 20, 3005);
    // 3005 is 0xBBD in the upper 32 bits, 20 is 0x14 in the next 16, and 1 fills the lowest 16.
    EXPECT_EQ(id->comp(), 0x00000BBD00140001u);
    EXPECT_EQ(id->assetBundleName(), "1/20/3005.u");
    // The name was already read once, so the setter must discard the cached text.
    id->setRRes(9);
    EXPECT_EQ(id->assetBundleName(), "1/20/9.u");
    EXPECT_EQ(id->ToString(), "1,20,9");
    id->set(ResId::mk(2, 3, 4));
    EXPECT_EQ(id->ToString(), "2,3,4");
    EXPECT_THROW(id->set(nullptr), base::NullReferenceError);
}

TEST(ResId, JsonNeverHandsOutASharedId) {
    EXPECT_NE(ResId::mk(3, 0, 12), ResId::mk(3, 0, 12));
    ResId::Editorable = false;
    const auto interned = ResId::mk(3, 0, 12);
    EXPECT_EQ(ResId::Parse("3,0,12"), interned);

    const auto read = ResIdConverter::ReadJson(ResIdConverter::WriteJson(interned));
    // A changeable copy lets the caller edit what was read without altering the interned id.
    EXPECT_TRUE(read->Equals(interned) && read != interned && read->canChange());
    EXPECT_NE(ResIdConverter::ReadJson(""), ResId::Empty());
    EXPECT_THROW(ResIdConverter::ReadJson(nullptr), base::FormatError);

    EXPECT_EQ(base::toJson(interned), R"("3,0,12")");
    EXPECT_TRUE(base::fromJson<std::shared_ptr<ResId>>(R"("3,0,12")")->Equals(interned));
}

}  // namespace
}  // namespace Game

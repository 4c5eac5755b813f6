#include "base/deep_copy.h"
#include "base/enum_text.h"
#include "base/json.h"

#include <nlohmann/json.hpp>
#include "support/host_test.h"

namespace {

using namespace base;

enum class Mood { Calm = 1, Loud = 2 };
void describe(TypeBuilder<Mood>& type) { OVIX_VALUES(type.flags(), Mood, Calm, Loud); }

struct Animal : Object {
    std::uint8_t legs = 4;
    int add(int more) { return legs + more; }
    static void describe(TypeBuilder<Animal>& type) {
        type.field("legs", &Animal::legs);
        type.method("add", &Animal::add);
    }
};

struct Dog : Animal {
    Mood mood = Mood::Calm;
    std::vector<float> weights;
    std::shared_ptr<Animal> pup;
    Value toy;
    int fleas = 0;
    static void describe(TypeBuilder<Dog>& type) {
        type.extends<Animal>().named("zoo.Dog");
        OVIX_FIELDS(type, Dog, mood, weights, pup, toy);
        type.field("fleas", &Dog::fleas).transient();
    }
};

struct Descriptions : testing::Test {
    Descriptions() { Module::create("zoo").add<Animal, Dog>(); }
};

TEST_F(Descriptions, ValuesCastExactlyOrAlongTheHierarchy) {
    EXPECT_THROW(Value(1.0).as<float>(), InvalidCastError);
    EXPECT_THROW(Value().as<int>(), NullReferenceError);
    EXPECT_EQ(Value(ValueList{1, "a"}), Value(ValueList{1, std::string("a")}));
    EXPECT_NE(Value(1), Value(1u));
    EXPECT_EQ(format("{0} {1} {2:F1}", Value(true), Value(Mood{3}), Value(0.25f)), "True Calm, Loud 0.3");

    const Value pet = std::shared_ptr<Animal>(std::make_shared<Dog>());
    EXPECT_EQ(pet.type(), findType("zoo.Dog, zoo"));
    EXPECT_TRUE(pet.as<std::shared_ptr<Dog>>());
    EXPECT_FALSE(Value(std::make_shared<Animal>()).is<std::shared_ptr<Dog>>());

    const Method& add = *pet.type()->findMethod("add");
    EXPECT_EQ(add.call(pet.object(), ValueList{3}), Value(7));
    EXPECT_THROW(add.call(pet.object(), ValueList{3.0f}), InvalidCastError);
    EXPECT_THROW(add.call(pet.object()), ArgumentError);
}

TEST_F(Descriptions, StoredFieldsSurviveJsonAndDeepCopies) {
    const std::string text =
        R"({"legs":3,"mood":2,"weights":[0.1,"NaN"],"pup":{"$type":"zoo.Dog, zoo","legs":4,"mood":1,)"
        R"("weights":[],"pup":null,"toy":null},"toy":{"$type":"int32, base","value":7}})";
    Dog dog, twin;
    overwriteFromJson(text, viewOf(dog));
    dog.fleas = 9;
    copyStoredFields(viewOf(dog), viewOf(twin), [](Object* same) { return same; });
    EXPECT_EQ(toJson(twin), text);
    EXPECT_NE(twin.pup, dog.pup);
    EXPECT_EQ(twin.fleas, 0);
}

TEST_F(Descriptions, JsonThatDoesNotFitIsRefused) {
    for (const char* text :
         {"", "7", R"({"legs":256})", R"({"legs":-1})", R"({"legs":1.5})", R"({"mood":"Sad"})", R"({"weights":{}})",
          R"({"pup":{"$type":"base.Object"}})", R"({"toy":{"$type":"Nope"}})"}) {
        Dog dog;
        EXPECT_THROW(overwriteFromJson(text, viewOf(dog)), FormatError) << text;
    }
}

struct Book {
    std::string title;
    int pages = 0;
    std::vector<std::string> tags;
    static void describe(TypeBuilder<Book>& type) { OVIX_FIELDS(type, Book, title, pages, tags); }
};

TEST(JsonDocuments, MembersAreFoundInAnyOrderWhetherTheDocumentIsLentOrGivenUp) {
    const std::string expected = R"({"title":"a title too long to fit in place","pages":3,"tags":["x","a tag of )"
                                 R"(some length","[{\"}"]})";
    for (const char* text :
         {R"({"title":"a title too long to fit in place","pages":3,"tags":["x","a tag of some length","[{\"}"]})",
          R"({"tags":["x","a tag of some length","[{\"}"],"extra":{"title":"no"},"pages":3,)"
          R"("title":"a title too long to fit in place"})",
          R"({"pages":1,"title":"a title too long to fit in place","tags":["x","a tag of some length","[{\"}"],)"
          R"("pages":3})",
          "\xEF\xBB\xBF[\"a title too long to fit in place\",3,[\"x\",\"a tag of some length\",\"[{\\\"}\"]]"}) {
        const Json lent = parseJson(text);
        Book fromLent, fromOwned;
        readJson(lent, viewOf(fromLent));
        EXPECT_EQ(jsonText(lent), jsonText(parseJson(text))) << "a lent document is left as it was: " << text;
        readJson(parseJson(text), viewOf(fromOwned));
        EXPECT_EQ(toJson(fromLent), expected) << text;
        EXPECT_EQ(toJson(fromOwned), expected) << text;
    }
}

TEST(JsonDocuments, NestingIsCountedOutsideTextsOnly) {
    const std::string deep(201, '[');
    EXPECT_THROW(parseJson(deep + std::string(201, ']')), FormatError);
    EXPECT_EQ(parseJson(R"(["\\","\")" + deep + R"("])").size(), 2u) << "brackets in a text, after escapes";
    EXPECT_EQ(jsonText(parseJson(R"({"a":1,"b":[2,{}],"a":3})")), R"({"a":3,"b":[2,{}]})");
    for (const char* text : {"", R"({"a":1)", R"(["open)", R"({"a":1}x)", "[1,]"})
        EXPECT_THROW(parseJson(text), FormatError) << text;
}

TEST_F(Descriptions, AnUndescribedSubclassIsNeverSliced) {
    struct Wolf : Dog {};
    EXPECT_THROW(toJson(Wolf()), InvalidOperationError);
    EXPECT_THROW(typeOf<Dog>().clone(Wolf()), InvalidOperationError);
}

}  // namespace

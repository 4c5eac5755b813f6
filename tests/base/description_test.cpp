#include "base/deep_copy.h"
#include "base/enum_text.h"
#include "base/json.h"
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

TEST_F(Descriptions, AnUndescribedSubclassIsNeverSliced) {
    struct Wolf : Dog {};
    EXPECT_THROW(toJson(Wolf()), InvalidOperationError);
    EXPECT_THROW(typeOf<Dog>().clone(Wolf()), InvalidOperationError);
}

}  // namespace

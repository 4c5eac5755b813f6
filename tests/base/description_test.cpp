/*
 * Checks how described types pass between C++ objects, boxed values, JSON and deep copies. Small
 * structs and enumerations carry `describe` functions; the tests read JSON into them through
 * `viewOf`, then compare the text written back, or the error, with what they expect. Reading by
 * way of a parsed document and reading straight from the text have to agree. The `Descriptions`
 * fixture adds its classes to a module, so that JSON and lookups can name them; the other tests
 * use their types directly.
 */
#include "base/deep_copy.h"
#include "base/enum_text.h"
#include "base/json.h"

#include <nlohmann/json.hpp>
#include "support/host_test.h"

namespace {

using namespace base;

enum class Mood { Calm = 1, Loud = 2 };
// An enumeration can hold no static `describe`, so a free function beside it takes that part.
// `flags` lets values combine: 3 is Calm and Loud together.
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
        // A transient field takes no part in JSON or deep copies, as the test of stored fields
        // shows.
        type.field("fleas", &Dog::fleas).transient();
    }
};

struct Descriptions : testing::Test {
    // Runs before each test of the fixture, since the names "zoo.Dog, zoo" and the like can be
    // found only once the module holds the classes.
    Descriptions() { Module::create("zoo").add<Animal, Dog>(); }
};

TEST_F(Descriptions, ValuesCastExactlyOrAlongTheHierarchy) {
    EXPECT_THROW(Value(1.0).as<float>(), InvalidCastError);
    EXPECT_THROW(Value().as<int>(), NullReferenceError);
    EXPECT_EQ(Value(ValueList{1, "a"}), Value(ValueList{1, std::string("a")}));
    // The held type counts as well as the number: an int 1 and an unsigned 1 are different values.
    EXPECT_NE(Value(1), Value(1u));
    // Mood 3 is 1 | 2, so both names appear. 0.25 is exact in binary, which makes F1 a true tie;
    // it rounds away from zero to 0.3, not to the even 0.2.
    EXPECT_EQ(format("{0} {1} {2:F1}", Value(true), Value(Mood{3}), Value(0.25f)), "True Calm, Loud 0.3");

    // The pointer is declared as one to Animal, but the value reports the class of the object
    // itself. That is why the cast down to Dog succeeds here and fails for a plain Animal.
    const Value pet = std::shared_ptr<Animal>(std::make_shared<Dog>());
    EXPECT_EQ(pet.type(), findType("zoo.Dog, zoo"));
    EXPECT_TRUE(pet.as<std::shared_ptr<Dog>>());
    EXPECT_FALSE(Value(std::make_shared<Animal>()).is<std::shared_ptr<Dog>>());

    const Method& add = *pet.type()->findMethod("add");
    // `add` is described on Animal and found through Dog: 4 legs + 3 = 7.
    EXPECT_EQ(add.call(pet.object(), ValueList{3}), Value(7));
    // Arguments are not converted, so a float does not pass for an int even when it is whole; a
    // missing argument is a different error.
    EXPECT_THROW(add.call(pet.object(), ValueList{3.0f}), InvalidCastError);
    EXPECT_THROW(add.call(pet.object()), ArgumentError);
}

TEST_F(Descriptions, StoredFieldsSurviveJsonAndDeepCopies) {
    // Fields of the base class come first, then the subclass's in the order described. The text
    // holds what is harder to carry: a NaN, written as a string, a pointer to a subclass, and a
    // boxed int, the last two naming their type in `$type`.
    const std::string text =
        R"({"legs":3,"mood":2,"weights":[0.1,"NaN"],"pup":{"$type":"zoo.Dog, zoo","legs":4,"mood":1,)"
        R"("weights":[],"pup":null,"toy":null},"toy":{"$type":"int32, base","value":7}})";
    Dog dog, twin;
    overwriteFromJson(text, viewOf(dog));
    dog.fleas = 9;
    copyStoredFields(viewOf(dog), viewOf(twin), [](Object* same) { return same; });
    // Comparing texts covers the NaN as well, which would not equal itself if the fields were
    // compared.
    EXPECT_EQ(toJson(twin), text);
    // The pup was copied too, not shared between the two dogs.
    EXPECT_NE(twin.pup, dog.pup);
    // The 9 set above stayed behind, because `fleas` is transient.
    EXPECT_EQ(twin.fleas, 0);
}

TEST_F(Descriptions, JsonThatDoesNotFitIsRefused) {
    // Each text fails in its own way: no JSON, a number for a record, numbers outside 0 to 255 or
    // not whole, an unknown name, an object for a list, and two `$type` names that cannot fill
    // their member.
    for (const char* text :
         {"", "7", R"({"legs":256})", R"({"legs":-1})", R"({"legs":1.5})", R"({"mood":"Sad"})", R"({"weights":{}})",
          R"({"pup":{"$type":"base.Object"}})", R"({"toy":{"$type":"Nope"}})"}) {
        Dog dog;
        EXPECT_THROW(overwriteFromJson(text, viewOf(dog)), FormatError) << text;
    }
}

enum class Light { Off, Dim, Bright };
// The name given here is the one that error messages show; `Mood` has none and appears under its
// plain name.
void describe(TypeBuilder<Light>& type) { OVIX_VALUES(type.named("home.Light"), Light, Off, Dim, Bright); }

struct Lamp {
    Light light = Light::Off;
    Mood mood = Mood::Calm;
    static void describe(TypeBuilder<Lamp>& type) { OVIX_FIELDS(type, Lamp, light, mood); }
};

TEST(JsonDocuments, ABadEnumerationNamesWhatIsAllowed) {
    // Names have to match in case, so "dim" fails, and one bad name refuses a whole combination,
    // though "Calm" is valid. Only the enumeration with flags mentions joining.
    const struct {
        const char* text;
        std::string_view message;
    } cases[] = {
        {R"({"light":"Color"})", R"(light: "Color" is no home.Light, whose names are Off, Dim, Bright)"},
        {R"({"light":"dim"})", R"(light: "dim" is no home.Light, whose names are Off, Dim, Bright)"},
        {R"({"mood":"Calm,Sad"})",
         R"(mood: "Calm,Sad" is no Mood, whose names are Calm, Loud (several joined by ","))"},
    };
    for (const auto& c : cases) {
        Lamp lamp;
        try {
            overwriteFromJson(c.text, viewOf(lamp));
            ADD_FAILURE() << c.text << " was read";
        } catch (const FormatError& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    Lamp lamp;
    overwriteFromJson(R"({"light":"Bright","mood":"Calm,Loud"})", viewOf(lamp));
    EXPECT_EQ(lamp.light, Light::Bright);
    // Calm is 1 and Loud is 2, so the joined names give 3. No space is needed after the comma.
    EXPECT_EQ(lamp.mood, Mood{3});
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
    // In turn: the members in order, then shuffled with an unknown member that hides another
    // `title`, then `pages` given twice, where the later 3 wins over 1, and last a byte order mark
    // before a record written as a list of its fields in order.
    for (const char* text :
         {R"({"title":"a title too long to fit in place","pages":3,"tags":["x","a tag of some length","[{\"}"]})",
          R"({"tags":["x","a tag of some length","[{\"}"],"extra":{"title":"no"},"pages":3,)"
          R"("title":"a title too long to fit in place"})",
          R"({"pages":1,"title":"a title too long to fit in place","tags":["x","a tag of some length","[{\"}"],)"
          R"("pages":3})",
          "\xEF\xBB\xBF[\"a title too long to fit in place\",3,[\"x\",\"a tag of some length\",\"[{\\\"}\"]]"}) {
        // Passed as a const document, it has to be copied from. Had the reader moved the long
        // texts out of it instead, the comparison with a fresh parse below would differ.
        const Json lent = parseJson(text);
        Book fromLent, fromOwned;
        readJson(lent, viewOf(fromLent));
        EXPECT_EQ(jsonText(lent), jsonText(parseJson(text))) << "a lent document is left as it was: " << text;
        // This document is a temporary, so the reader may take its texts over; the result has to
        // be the same.
        readJson(parseJson(text), viewOf(fromOwned));
        EXPECT_EQ(toJson(fromLent), expected) << text;
        EXPECT_EQ(toJson(fromOwned), expected) << text;
    }
}

TEST(JsonDocuments, NestingIsCountedOutsideTextsOnly) {
    // One level beyond what the parser takes is not what matters here, only that 201 nested lists
    // are refused while 201 brackets inside a text are not counted.
    const std::string deep(201, '[');
    EXPECT_THROW(parseJson(deep + std::string(201, ']')), FormatError);
    // The first text is a single escaped backslash, so the quote after it closes the text. In the
    // second the quote is escaped and does not, which keeps the brackets inside.
    EXPECT_EQ(parseJson(R"(["\\","\")" + deep + R"("])").size(), 2u) << "brackets in a text, after escapes";
    // A repeated member keeps its first place and takes its last value.
    EXPECT_EQ(jsonText(parseJson(R"({"a":1,"b":[2,{}],"a":3})")), R"({"a":3,"b":[2,{}]})");
    for (const char* text : {"", R"({"a":1)", R"(["open)", R"({"a":1}x)", "[1,]"})
        EXPECT_THROW(parseJson(text), FormatError) << text;
}

struct Leaf {
    int n = 0;
    std::string s;
    std::uint8_t small = 0;
    float f = 0;
    Mood mood = Mood::Calm;
    static void describe(TypeBuilder<Leaf>& type) { OVIX_FIELDS(type, Leaf, n, s, small, f, mood); }
};

// The defaults differ from those of the bare types on purpose of the cases below: an absent `name`
// stays "preset", while a null one becomes empty.
struct Tree {
    std::string name = "preset";
    std::vector<int> numbers{7, 8};
    Leaf leaf;
    std::vector<Leaf> leaves;
    std::optional<Leaf> maybe;
    std::shared_ptr<Leaf> shared;
    std::vector<std::shared_ptr<Leaf>> sharedLeaves;
    std::array<int, 2> pair{};
    Bytes bytes;
    bool flag = true;
    static void describe(TypeBuilder<Tree>& type) {
        OVIX_FIELDS(type, Tree, name, numbers, leaf, leaves, maybe, shared, sharedLeaves, pair, bytes, flag);
    }
};

/// What a fresh `Tree` becomes from the text, as JSON, or the error.
template <class Read>
std::string outcome(Read read) {
    // Turns success and failure into one string, so that two ways of reading can be compared by
    // their error messages too.
    try {
        return toJson(read());
    } catch (const FormatError& error) {
        return std::string("error: ") + error.what();
    }
}

TEST(JsonDocuments, ReadingStraightFromTheParserGivesWhatTheDocumentGives) {
    // 150 levels are accepted and 201 refused, even under an unknown member whose value is
    // otherwise skipped.
    const std::string deep = std::string(150, '[') + std::string(150, ']');
    const std::string tooDeep = std::string(201, '[') + std::string(201, ']');
    struct Case {
        std::string text;
        bool straight;  ///< Read without a document, rather than handed back to one.
    };
    // A text that is malformed can still count as straight, because the error then comes from the
    // straight reader itself. Once a value does not fit or a member repeats, the text is handed
    // back, and whatever is wrong with it later is the document's to report.
    const Case cases[] = {
        // member order, unknown members of any shape, absent ones kept
        {R"({"name":"a","numbers":[1,2],"leaf":{"n":1,"s":"x","small":255,"f":0.5,"mood":3},"flag":false})", true},
        {R"({"flag":false,"leaf":{"mood":2,"s":"x","n":-1},"x":{"name":"no","leaf":[1,2]},"numbers":[],"y":[[{}]],)"
         R"("name":"a","z":null})",
         true},
        {R"({"x":)" + deep + R"(,"name":"past deep nesting"})", true},
        {"\xEF\xBB\xBF{\"leaves\":[{\"n\":1},{},null,{\"s\":\"y\"}]}", true},
        // wrappers and nulls: a null resets to the type's default, not to the fresh record's
        {R"({"maybe":{"n":4},"shared":{"s":"z"},"sharedLeaves":[null,{"n":2},null]})", true},
        {R"({"name":null,"numbers":null,"leaf":null,"maybe":null,"shared":null,"flag":null})", true},
        {"null", true},
        // positional records, fixed-size lists, bytes, enumerations by name
        {R"({"leaf":[3,"x",1],"pair":[5],"bytes":"AQID","maybe":[9,"m"]})", true},
        {R"(["root",[1],[2,"leaf"]])", true},
        {R"({"leaf":{"mood":"Loud"},"leaves":[{"mood":"Calm, Loud"}]})", true},
        // escapes, in texts and in names
        {R"({"name":"q\"b\\s\/\u00e9\ud83d\ude00\n","na\u006de2":1,"n\u0061me":"by escape"})", false},
        {R"({"n\u0061me":"by escape","leaf":{"s":"\t[{\"}"}})", true},
        // repeated members: the document reads the last value into a fresh field
        {R"({"name":"a","name":"b"})", false},
        {R"({"leaf":{"n":1,"s":"first"},"leaf":{"s":"second"}})", false},
        {R"({"numbers":[1,2,3],"x":1,"numbers":[4]})", false},
        {R"({"leaves":[{"n":1,"n":2}]})", false},
        // values that do not fit
        {R"({"name":5})", false},
        {R"({"leaf":{"small":256}})", false},
        {R"({"leaf":{"small":-1}})", false},
        {R"({"leaf":{"n":1.5}})", false},
        {R"({"leaf":{"mood":"Sad"}})", false},
        {R"({"numbers":{}})", false},
        {R"({"leaf":[1,"x",2,0.5,1,"too many"]})", false},
        {R"({"pair":[1,2,3]})", false},
        {R"({"bytes":"not base64!"})", false},
        {R"({"leaf":"text"})", false},
        {R"({"numbers":[1,[2]]})", false},
        {R"({"n":18446744073709551615,"leaf":{"n":18446744073709551615}})", false},
        {"7", false},
        // malformed texts, also after a value that does not fit: the syntax is reported either way
        {"", true},
        {R"({"name":"a",)", true},
        {R"({"leaves":[{"n":1})", true},
        {R"({"name":5,"leaf":)", false},
        {R"({"name":"a","name":"b")", false},
        {R"({"name":"a"}x)", true},
        {R"({"name":"a\x"})", true},
        {"{\"name\":\"\xC3\"}", true},
        {R"({"x":)" + tooDeep + "}", true},
    };
    for (const Case& c : cases) {
        // The reference result, read into a fresh `Tree`; `fromJson` has to match it for every
        // case, straight or not.
        const std::string expected = outcome([&] {
            Tree tree;
            overwriteFromJson(c.text, viewOf(tree));
            return tree;
        });
        EXPECT_EQ(outcome([&] { return fromJson<Tree>(c.text); }), expected) << c.text;
        // Starts as true because `readStraight` may throw: the assignment is then skipped, and a
        // refused text counts as read straight.
        bool straight = true;
        const std::string direct = outcome([&] {
            Tree tree;
            straight = readStraight(c.text, viewOf(tree));
            return tree;
        });
        EXPECT_EQ(straight, c.straight) << c.text;
        // After a false the tree may be half filled, so its content means nothing and is not
        // compared.
        if (straight) {
            EXPECT_EQ(direct, expected) << c.text;
        }
    }
    EXPECT_TRUE(readsStraight(typeOf<Tree>()));
    EXPECT_FALSE(readsStraight(typeOf<Dog>())) << "objects have load hooks and may name their class";
    EXPECT_FALSE(readsStraight(typeOf<std::vector<Value>>()));
}

enum class Fan { Off, Slow, Fast };
// `closed` refuses numbers without a name, such as 3, which the open `Light` would keep.
void describe(TypeBuilder<Fan>& type) { OVIX_VALUES(type.named("home.Fan").closed(), Fan, Off, Slow, Fast); }

struct Ceiling {
    Fan fan = Fan::Slow;
    static void describe(TypeBuilder<Ceiling>& type) {
        // Reads the older boolean member `spins` when `fan` is absent: true becomes Fast, which is
        // 2, and false becomes Off, which is 0.
        type.field("fan", &Ceiling::fan).formerly<bool>("spins", [](bool spins) {
            return spins ? Fan::Fast : Fan::Off;
        });
    }
};

TEST(JsonDocuments, AClosedEnumerationHoldsOnlyItsNamesAndAFieldReadsItsOlderMemberInItsAbsence) {
    // With neither member the default Slow, 1, stays. With both, `fan` wins in either order, so
    // `"fan":1,"spins":true` gives 1 and not 2. An error in the older member names that member.
    const struct {
        const char* text;
        std::string outcome;
    } cases[] = {
        {R"({"spins":false})", R"({"fan":0})"},
        {R"({"spins":true})", R"({"fan":2})"},
        {"{}", R"({"fan":1})"},
        {R"({"spins":false,"fan":"Slow"})", R"({"fan":1})"},
        {R"({"fan":1,"spins":true})", R"({"fan":1})"},
        {R"({"fan":3})", "error: fan: 3 is no home.Fan, whose names are Off, Slow, Fast"},
        {R"({"fan":"-1"})", R"(error: fan: "-1" is no home.Fan, whose names are Off, Slow, Fast)"},
        {R"({"spins":1})", "error: spins: expected true or false, found number"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outcome([&] { return fromJson<Ceiling>(c.text); }), c.outcome) << c.text;
        // The same text by way of a parsed document has to give the same result or message.
        EXPECT_EQ(outcome([&] {
                      Ceiling ceiling;
                      readJson(parseJson(c.text), viewOf(ceiling));
                      return ceiling;
                  }),
                  c.outcome)
            << c.text;
    }
    EXPECT_EQ(toJson(Ceiling{Fan::Off}), R"({"fan":0})") << "written in the newer form only";
    EXPECT_EQ(fromJson<Lamp>(R"({"light":7})").light, Light{7}) << "an open one keeps any number";
}

TEST_F(Descriptions, AnUndescribedSubclassIsNeverSliced) {
    // Wolf only inherits Dog's description. Going by that would write or clone it as a plain Dog
    // and lose whatever Wolf adds, so both calls have to throw.
    struct Wolf : Dog {};
    EXPECT_THROW(toJson(Wolf()), InvalidOperationError);
    EXPECT_THROW(typeOf<Dog>().clone(Wolf()), InvalidOperationError);
}

}  // namespace

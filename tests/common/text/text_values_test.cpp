/*
 * Checks how text becomes typed values and back, and how strictly XML is read. `CUtil::GetValue`
 * picks its rules by type: numbers throw when malformed or out of range, while enums, booleans and
 * colours fall back to a default, and vectors of the wrong length give no value. `XmlHelper`
 * applies similar leniency to attributes but refuses a document that is not well formed. Much of
 * the testing is done by tables of input and expected result, with neighbouring values on either
 * side of a limit.
 */
#include <nlohmann/json.hpp>

#include "common/text/color_converter.h"
#include "common/text/xml_helper.h"
#include "common/types.h"
#include "host/fixed/fixed.h"
#include "support/host_test.h"

namespace ovix::common {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

enum class Plain { None, A, B };
enum class Bits { A = 1, B = 2, C = 4 };

void describe(base::TypeBuilder<Plain>& type) { OVIX_VALUES(type, Plain, None, A, B); }
void describe(base::TypeBuilder<Bits>& type) {
    OVIX_VALUES(type, Bits, A, B, C);
    // Marks the enum as a bit set, which changes how numbers are read for it.
    type.flags();
}

template <class T>
void expectReads(std::initializer_list<std::pair<const char*, std::optional<T>>> cases) {
    // An expected `nullopt` stands for text that gives no value, as opposed to a default one.
    for (const auto& [text, value] : cases) EXPECT_TRUE(CUtil::GetValue<T>(text) == value) << text;
}

using TextValues = support::HostTest;

TEST_F(TextValues, IntegersRoundToEvenAndKeepAllTheirDigits) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Empty text is 0, and blanks
    // around a number and exponents are accepted.
    expectReads<int>({{"2.5", 2}, {"3.5", 4}, {"-2.5", -2}, {"", 0}, {" 1e3 ", 1000}});
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so integers may not pass through
    // one.
    expectReads<std::int64_t>({{"9007199254740993", 9007199254740993}, {"-9223372036854775808", INT64_MIN}});
    expectReads<std::uint64_t>({{"18446744073709551615", UINT64_MAX}, {"-0.4", 0}});

    // The range is checked after rounding: 255.5 becomes 256 and no longer fits. By the same rule
    // "-0.4" above is fine for an unsigned type.
    for (const char* text : {"300", "255.5", "-1", "NaN", "1e99"})
        EXPECT_THROW(CUtil::GetValue<std::uint8_t>(text), base::OverflowError) << text;
    EXPECT_THROW(CUtil::GetValue<std::int64_t>("-9223372036854775809"), base::OverflowError);
    EXPECT_THROW(CUtil::GetValue<std::uint64_t>("18446744073709551616"), base::OverflowError);
    // A blank is an error here, although empty text reads as 0.
    for (const char* text : {"abc", "-", " "}) EXPECT_THROW(CUtil::GetValue<int>(text), base::FormatError) << text;
}

TEST_F(TextValues, OtherTypesFollowTheirOwnRules) {
    registerTypes();
    expectReads<bool>({{" TRUE ", true}, {"1", true}, {"yes", false}});
    // Names are case-sensitive, and an unknown one falls back to `None`.
    expectReads<Plain>({{"B", Plain::B}, {"b", Plain::None}, {"1", Plain::A}, {"", Plain::None}});
    // A number n names a bit position, 1 << (n - 1): 3 gives 4, which is C, and 32 gives the sign
    // bit. The shift wraps at 32, so 33 gives A again. 0 and -1 stand for no bits and all bits,
    // and names are not read at all.
    expectReads<Bits>(
        {{"3", Bits::C}, {"33", Bits::A}, {"32", Bits(INT_MIN)}, {"-1", Bits(-1)}, {"0", Bits()}, {"C", Bits()}});
    expectReads<host::Vec3>({{"(1, 2, 3)", host::Vec3(1, 2, 3)}, {"1,2", std::nullopt}});
    expectReads<host::Vec2>({{"1;2", std::nullopt}});
    expectReads<host::Color>({{"#F00", host::colors::red}, {"F00", host::colors::clear}});
    // Both separators work and empty pieces vanish, but a piece holding a blank counts as 0.
    expectReads<std::vector<int>>({{"1,2;;3", std::vector{1, 2, 3}}, {"1, ,2", std::vector{1, 0, 2}}});
    expectReads<host::Fixed>({{"0.5", host::fixed::half}, {"", host::Fixed()}});
    expectReads<const base::Type*>({{"Game.ResId", &base::typeOf<Game::ResId>()}, {"Nothing", std::nullopt}});
    EXPECT_THAT(errors(), IsEmpty());

    // An unsupported type gives no value and logs an error; it does not throw.
    EXPECT_FALSE(CUtil::GetValue<host::Vec4>("1,2,3,4"));
    EXPECT_THAT(errors(), ElementsAre(testing::StartsWith("不支持的类型: ")));
}

TEST_F(TextValues, ValuesPrintAsTheyAreRead) {
    // Each text must come back unchanged after being read and printed, so it has to be in the
    // printed form already, with three decimals for `Vec3` and two for `Vec2`.
    for (const auto& [type, text] : {std::pair{&base::typeOf<host::Vec3>(), "(1.000, 2.500, -3.125)"},
                                     {&base::typeOf<host::Vec2>(), "(1.00, 2.50)"},
                                     {&base::typeOf<std::vector<host::Color>>(), "#FF0000FF,#00000080"},
                                     {&base::typeOf<std::shared_ptr<Game::ResId>>(), "1,20,3005"},
                                     {&base::typeOf<bool>(), "True"},
                                     {nullptr, ""}})
        EXPECT_EQ(CUtil::toValueString(CUtil::GetValue(text, type)), text);

    EXPECT_EQ(base::jsonText(ColorConverter::WriteJson(host::colors::red)), R"("FF0000FF")");
    EXPECT_EQ(ColorConverter::ReadJson("FF0000FF"), host::colors::red);
    // JSON colours carry no "#", and one that does reads as clear, the reverse of what `GetValue`
    // expects.
    EXPECT_EQ(ColorConverter::ReadJson("#F00"), host::colors::clear);
}

TEST(Xml, AttributesAreLenientExceptForPairsAndTriples) {
    const XmlHelper xml = XmlHelper::LoadXml(R"(<a z="1,,-2" empty="" v="1.5;x" pairs="1,2;3,4,5" kind="B"/>)");
    EXPECT_THAT(xml.getAllAttrContent(), ElementsAre("1,,-2", "", "1.5;x", "1,2;3,4,5", "B"));
    // Unlike the list reader of `GetValue`, this keeps the empty middle piece as 0, so positions
    // are preserved.
    EXPECT_THAT(xml.AttributeInts("z"), ElementsAre(1, 0, -2));
    // A negative number does not fit and becomes 0.
    EXPECT_THAT(xml.AttributeUints("z"), ElementsAre(1, 0, 0));
    // An empty attribute still counts as one piece, while an absent one gives no elements.
    EXPECT_THAT(xml.AttributeInts("empty"), ElementsAre(0));
    EXPECT_THAT(xml.AttributeInts("absent"), IsEmpty());
    EXPECT_EQ(xml.AttributeVector3("v"), host::Vec3(1.5f, 0, 0));
    EXPECT_EQ(xml.AttributeEnum<Plain>("kind"), Plain::B);
    EXPECT_EQ(xml.AttributeResId("absent"), Game::ResId::Empty());
    // Surplus numbers are dropped, so "3,4,5" gives the pair 3, 4. Too few are an error, which is
    // why "1,2" fails as a triple below.
    EXPECT_EQ(xml.AttributePair("pairs", ';', ',').at(1).ToString(), "3,4");
    EXPECT_THROW(xml.AttributeTriple("pairs", ';', ','), base::Error);
    EXPECT_THROW(xml.AttributePair("empty", ';', ','), base::Error);
    EXPECT_FALSE(xml.ValueBool());
    EXPECT_EQ(xml.ValueEnum<Plain>(), Plain::None);
}

TEST(Xml, ChildrenComeInDocumentOrderAndKeepTheirTree) {
    constexpr std::string_view text = "<r><b>x &amp; <![CDATA[<y>]]></b><!-- c --><B/><b>2</b></r>";
    std::vector<std::string> values;
    // Before C++23 the temporary document is destroyed as soon as the range has been obtained, so
    // the children must keep the tree alive themselves.
    for (const XmlHelper& child : XmlHelper::LoadXml(text).TraverseChildren("b")) values.push_back(child.Value());
    EXPECT_THAT(values, ElementsAre("x & <y>", "2"));

    const XmlHelper root = XmlHelper::LoadXml(text);
    EXPECT_EQ(root.Children().at(1).Tag(), "B");
    // The comment between the elements is not counted.
    EXPECT_EQ(root.Children().size(), 3u);
    EXPECT_EQ(root.FindChilds("b").at(1).ValueInt(), 2);
    EXPECT_EQ(root.FindFirstChild("B")->Tag(), "B");
    EXPECT_FALSE(root.FindFirstChild("c"));
}

TEST(Xml, MalformedTextsAreRefused) {
    std::string opening, closing;
    // 50,000 nested elements could exhaust the stack of a recursive parser, so such depth must end
    // in a format error even though the tags match.
    for (int i = 0; i < 50'000; ++i) opening += "<a>", closing += "</a>";
    for (const std::string& text : std::vector<std::string>{"", "<a><b></a>", "<a x='1' x='2'/>", opening + closing})
        EXPECT_THROW(XmlHelper::LoadXml(text), base::FormatError) << text.substr(0, 20);
    EXPECT_THROW(XmlHelper().Tag(), base::NullReferenceError);
}

TEST(Xml, ADocumentIsOneElementWithOnlyCommentsAndInstructionsAround) {
    // A second root, loose text, a reference or CDATA outside the root are refused, as is a
    // DOCTYPE even when it declares nothing, and a text with no element.
    for (const std::string_view text :
         {"<Root/><Root><entry/></Root>", "<a/>\n<b/>", "<a/>text", "text<a/>", "<a/>&amp;", "<a/><![CDATA[x]]>",
          "<!DOCTYPE r [<!ENTITY e 'x'>]><r>&e;</r>", "<!DOCTYPE r><r/>", "<a/><!DOCTYPE a>", "<!-- only -->"})
        EXPECT_THROW(XmlHelper::LoadXml(text), base::FormatError) << text;

    // Comments, processing instructions and white space may stand on both sides of the root, and a
    // comment inside it adds nothing to its value.
    const XmlHelper around = XmlHelper::LoadXml(
        "<?xml version=\"1.0\"?>\n<!-- c -->\n<?pi x?>\n<a>x<!-- y --></a>\n<!-- d -->"
        "<?q?>\r\n\t ");
    EXPECT_EQ(around.Tag(), "a");
    EXPECT_EQ(around.Value(), "x");
    const XmlHelper escaped = XmlHelper::LoadXml("<a v='&lt;&gt;&amp;&apos;&quot;&#65;&#x42;'>&lt;&#x263A;</a>");
    EXPECT_EQ(escaped.Attribute("v"), "<>&'\"AB");
    EXPECT_EQ(escaped.Value(), "<\u263A");
}

// Number references need a range check that survives overflow: 4294967362 is 2^32 + 66 and would
// wrap round to "B" in 32 bits.
TEST(Xml, WhatIsNotXmlIsRefused) {
    using namespace std::string_literals;
    // The `s` suffix keeps the full length of each literal. Without it the text would end at the
    // NUL, and "<Root><x/></Root>" alone would be accepted.
    for (const std::string& text :
         {// A NUL byte, wherever it stands.
          "<Root><x/></Root>\0<Root><y/></Root>"s, "<a>\0</a>"s, "<a v='\0'/>"s, "<!--\0--><a/>"s, "<a/>\0"s,
          // References to characters that XML does not allow, and references that are no references.
          "<a v='ab&#0;cd'/>"s, "<a>&#0;</a>"s, "<a v='&#1;'/>"s, "<a v='&#x1F;'/>"s, "<a v='&#xD800;'/>"s,
          "<a v='&#xDFFF;'/>"s, "<a v='&#xFFFE;'/>"s, "<a v='&#xFFFF;'/>"s, "<a v='&#x110000;'/>"s,
          "<a v='&#4294967362;'/>"s, "<a>&#X41;</a>"s, "<a>&#x;</a>"s, "<a>&#;</a>"s, "<a>&#65</a>"s, "<a>&#-1;</a>"s,
          "<a>&#x-1;</a>"s, "<a>&# 65;</a>"s,
          // A bare "&", and an entity that was never declared.
          "<a v='a & b'/>"s, "<a>a & b</a>"s, "<a>a &amp b</a>"s, "<a>x&</a>"s, "<a>&foo;</a>"s, "<a v='&AMP;'/>"s,
          // A "<" in an attribute value, and an XML declaration anywhere but at the very start.
          "<a v='a<b'/>"s, "<a><b v='<'/></a>"s, " <?xml version='1.0'?><a/>"s, "<!-- c --><?xml version='1.0'?><a/>"s,
          "<a><?xml version='1.0'?></a>"s, "<a/><?xml version='1.0'?>"s})
        EXPECT_THROW(XmlHelper::LoadXml(text), base::FormatError) << testing::PrintToString(text);

    // The counterpart of the refusals: a byte order mark may precede the declaration, and bare "&"
    // and "<" are allowed in comments and instructions. The references sit at the edges of the
    // permitted ranges, such as D7FF and E000 on either side of the surrogates.
    const XmlHelper taken = XmlHelper::LoadXml(
        "\xEF\xBB\xBF<?xml version='1.0'?><!-- & < --><?pi & < ?>"
        "<a edges='&#xD7FF;&#xE000;&#xFFFD;&#x10000;&#x10FFFF;' blanks='&#9;&#10;&#13;&#32;' c1='&#x7F;&#x80;&#x9F;'"
        " zeros='&#x0000000041;&#00066;' marks=\"a>b&apos;'\">x>y<![CDATA[&#0; & <]]></a>");
    EXPECT_EQ(taken.Attribute("edges"), "\uD7FF\uE000\uFFFD\U00010000\U0010FFFF");
    // White space written as references is kept as it is and not turned into plain spaces.
    EXPECT_EQ(taken.Attribute("blanks"), "\t\n\r ");
    EXPECT_EQ(taken.Attribute("c1"), "\x7F\u0080\u009F");
    // Leading zeros do not matter: hexadecimal 41 is "A" and decimal 66 is "B".
    EXPECT_EQ(taken.Attribute("zeros"), "AB");
    EXPECT_EQ(taken.Attribute("marks"), "a>b''");
    // Inside CDATA "&#0;" is ordinary text, so the ban on that reference does not apply.
    EXPECT_EQ(taken.Value(), "x>y&#0; & <");
}

}  // namespace
}  // namespace ovix::common

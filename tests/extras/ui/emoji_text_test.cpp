/*
 * Checks a text component that turns link tags into coloured, clickable text and placeholders such
 * as "[1]" into square emoji quads. The fixture builds a component with a fixed-width font and a
 * small emoji table, so each expected position can be worked out by hand. Links are found when the
 * text is set, while quads and click boxes come from the rebuild that follows. The scanner and the
 * table parser are also tested directly, for odd input and for time.
 */
#include "extras/ui/emoji_text.h"

#include <chrono>

#include "host/scene/scene_object.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using host::ui::PointerEventData;
using testing::ElementsAre;
using testing::IsEmpty;

const auto font = std::make_shared<host::ui::Font>();  // 8 wide, 10 tall, lines 12 apart

class RichText : public support::HostTest {
protected:
    // The rectangle is 100 high with y pointing up, so the first line covers y 90 to 100 and the
    // second 78 to 88. The default width of 200 holds 25 characters. The final rebuild gives the
    // caller a finished mesh and click boxes.
    host::Ref<EmojiText> text(std::string content, float width = 200) {
        const auto object = host::SceneObject::create("text");
        if (!table) {
            // The table mixes both kinds of line ending and has a blank line between rows, which
            // the parser has to skip.
            table = host::makeAsset<host::TextAsset>(
                base::toBytes("id\tkey\tframes\tx\ty\tsize\r\n1\t[1]\t1\t0.25\t0.5\t0.125\r\n2\t[12]\t3\t0\t0\t0.25\r\n"
                              "\r\n3\t[123]\t2\t0.5\t0\t0.25\n"));
        }
        object->addComponent<EmojiTextData>([this](EmojiTextData& data) { data.emojiCfg = table; });
        auto component = object->addComponent<EmojiText>();
        component->setFont(font);
        component->setRectangle({0, 0, width, 100});
        component->setText(std::move(content));
        host::ui::rebuildGraphics();
        return component;
    }

    // An empty string stands for no link at that point.
    static std::string clicked(const EmojiText& component, float x, float y) {
        const auto link = component.checkClickHref(PointerEventData{{x, y}, {}});
        return link ? link->name : "";
    }

    host::Ref<host::TextAsset> table;
};

TEST_F(RichText, LinksBecomeColouredTextAtTheirCharacterIndexes) {
    const auto plain = text("<a href=x>go</a>");
    EXPECT_EQ(plain->outputText(), "<color=#00e4ff>go</color>");
    ASSERT_EQ(plain->hrefInfos().size(), 1u);
    // The colour tag is 15 characters long and each character counts four vertices, so "g" starts
    // at 15 * 4 = 60. The end is inclusive: "o" is character 16, and its last vertex is 16 * 4 + 3
    // = 67.
    EXPECT_EQ(plain->hrefInfos()[0]->startIndex, 60);
    EXPECT_EQ(plain->hrefInfos()[0]->endIndex, 67);

    // Indexes count UTF-16 units, and text that is no link stays as it is.
    const auto chinese = text("你好<a href=x y>no</a><a href=某处>去</a>");
    EXPECT_EQ(chinese->outputText(), "你好<a href=x y>no</a><color=#00e4ff>去</color>");
    ASSERT_EQ(chinese->hrefInfos().size(), 1u);
    EXPECT_EQ(chinese->hrefInfos()[0]->name, "某处");
    // Twenty units come before the colour tag: two Chinese characters and the 18 of the tag whose
    // target holds a space. Counted in UTF-8 bytes they would be 24.
    EXPECT_EQ(chinese->hrefInfos()[0]->startIndex, (20 + 15) * 4);
    // Tags take no width, so the link is drawn in cell 20, and x = 164 is its middle.
    EXPECT_EQ(clicked(*chinese, 20 * 8 + 4, 95), "某处");
    EXPECT_EQ(clicked(*chinese, 4, 95), "");

    // A width of 80 holds ten characters, so "wx" ends the first line at x 64 to 80 and "yz"
    // starts the second. The link therefore needs a box on each line.
    const auto wrapped = text("abcdefgh<a href=x>wxyz</a>", 80);
    ASSERT_EQ(wrapped->hrefInfos().size(), 1u);
    EXPECT_EQ(wrapped->hrefInfos()[0]->boxes.size(), 2u);
    EXPECT_EQ(clicked(*wrapped, 70, 95), "x");
    EXPECT_EQ(clicked(*wrapped, 4, 83), "x");  // "y", on the second line
    EXPECT_EQ(clicked(*wrapped, 4, 95), "");   // "a"
}

TEST(HrefScanner, FollowsThePatternAndStaysLinearOnHostileText) {
    // A target must be non-empty and free of white space, the no-break space included, while the
    // link text may be empty or span lines. A link runs from its opening tag to the next closing
    // tag, and an opening tag in between is plain text.
    const struct {
        std::string text;
        std::vector<std::string> links;
    } cases[] = {
        {"<a href=x>go</a> and <a href=y>\nmore</a>", {"x:go", "y:\nmore"}},
        {"<a href=>x</a><a href=a b>x</a><a href=a\u00a0b>x</a>", {}},
        {"<a href=<a href=q>z</a>", {"q:z"}},
        {"<a href=q>one<a href=r>two</a>", {"q:one<a href=r>two"}},
        {"<a href=q>unclosed", {}},
        {"<a href=q></a>", {"q:"}},
    };
    std::vector<HrefMatch> matches;
    for (const auto& c : cases) {
        // The vector is reused, so each call has to replace the matches of the one before.
        findHrefs(c.text, matches);
        std::vector<std::string> links;
        for (const HrefMatch& m : matches)
            links.push_back(c.text.substr(m.targetBegin, m.targetEnd - m.targetBegin) + ":" +
                            c.text.substr(m.textBegin, m.textEnd - m.textBegin));
        EXPECT_EQ(links, c.links) << c.text;
    }

    // Each of these would take quadratic time in a plain scan.
    const auto seconds = [&](const std::string& hostile) {
        const auto start = std::chrono::steady_clock::now();
        findHrefs(hostile, matches);
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    // The first string has 200,000 complete opening tags and no closing one; the second begins
    // 200,000 targets and has no ">" to finish them.
    std::string opens, targets;
    for (int i = 0; i < 200000; ++i) opens += "<a href=x>";
    for (int i = 0; i < 200000; ++i) targets += "<a href=";
    EXPECT_LT(seconds(opens), 0.5);
    EXPECT_LT(seconds(targets), 0.5);
}

TEST_F(RichText, LongHostileChatIsLaidOutInLinearTime) {
    std::string hostile;
    // Each repeat is 29 characters, 580,000 in all, mixing unclosed links, broken placeholders and
    // unclosed colour tags.
    for (int i = 0; i < 20000; ++i) hostile += "<a href=[1]>[1[12<color=[123]";
    const auto start = std::chrono::steady_clock::now();
    const auto component = text(hostile, 400);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    // Guards against being quick by drawing nothing.
    EXPECT_GT(component->mesh().currentVertCount(), 0);
}

TEST_F(RichText, AKnownPlaceholderBecomesOneSquareAndTheTextClosesUp) {
    const auto component = text("a[1]b[9]c");
    ASSERT_TRUE(component->emojiData());
    ASSERT_EQ(component->emojiData()->size(), 1u);
    // Entries are keyed by the character index of the placeholder, here 1, and len counts its
    // brackets.
    EXPECT_EQ(component->emojiData()->at(1)->len, 3);
    const host::ui::VertexHelper& mesh = component->mesh();
    // "a", the square, "b", the four characters of the unknown "[9]" and "c".
    ASSERT_EQ(mesh.currentVertCount(), 4 * 7);
    const auto vertex = [&](int index) {
        host::ui::UIVertex v;
        mesh.PopulateUIVertex(v, index);
        return v;
    };
    // "[1]" would take 24 units and the square takes 10, so all that follows on the line moves
    // left by 14: "b" goes from 32 to 18.
    EXPECT_EQ(vertex(4).position, host::Vec3(8, 90, 0));    // bottom left
    EXPECT_EQ(vertex(6).position, host::Vec3(18, 100, 0));  // top right: as wide as it is tall
    // The table gives x 0.25, y 0.5 and size 0.125. Each edge is drawn in by 1/512, so u runs from
    // 0.25 + 1/512 to 0.375 - 1/512.
    EXPECT_EQ(vertex(4).uv1, host::Vec4(0.251953125f, 0.501953125f, 0, 0));
    EXPECT_EQ(vertex(6).uv1, host::Vec4(0.373046875f, 0.623046875f, 0, 0));
    EXPECT_EQ(vertex(8).position.x, 18);           // "b" follows the square
    EXPECT_EQ(vertex(24).position.x, 18 + 4 * 8);  // "c", after the four of "b[9]"

    // Without rich text, or snapped to whole pixels, placeholders are drawn as text.
    component->setSupportRichText(false);
    host::ui::rebuildGraphics();
    // All nine characters are drawn, and the emoji map is empty rather than null.
    EXPECT_EQ(component->mesh().currentVertCount(), 4 * 9);
    EXPECT_THAT(*component->emojiData(), IsEmpty());
}

TEST_F(RichText, APlaceholderBrokenAcrossLinesShiftsTheNextLine) {
    const auto component = text("abcdefgh[12]xy", 80);
    host::ui::UIVertex square, x;
    // Eight letters come first, so the square is quad 8 and "x" is quad 9.
    component->mesh().PopulateUIVertex(square, 8 * 4);
    component->mesh().PopulateUIVertex(x, 9 * 4);
    EXPECT_EQ(square.position, host::Vec3(64, 90, 0));
    EXPECT_EQ(x.position, host::Vec3(0, 88, 0));  // "2]" wrapped, and "x" takes its place

    // Cut by the bottom edge inside a placeholder, the text folds only what was laid out.
    const auto cut = text("abcdefgh[12]xy", 80);
    cut->setRectangle({0, 0, 80, 11});
    host::ui::rebuildGraphics();
    // A height of 11 leaves room for one line of ten characters. Its last two, "[1", become one
    // square, so one quad is folded away and nine remain.
    EXPECT_EQ(cut->foldedQuadCount(), 1);
    EXPECT_EQ(cut->mesh().currentVertCount(), 9 * 4);
}

TEST_F(RichText, LinksAfterEmojisStayWhereTheyAreDrawnAcrossRebuilds) {
    // The placeholders are 24, 32 and 40 units wide before folding, yet the link must land at 10
    // to 26 after each.
    for (const std::string emoji : {"[1]", "[12]", "[123]"}) {
        const auto component = text(emoji + "<a href=x>go</a>");
        for (int build = 0; build < 3; ++build) {
            // The square is 10 wide, so "g" lies at 10 and "o" at 18.
            EXPECT_EQ(clicked(*component, 12, 95), "x") << emoji << " build " << build;
            EXPECT_EQ(clicked(*component, 22, 95), "x") << emoji << " build " << build;
            EXPECT_EQ(clicked(*component, 5, 95), "") << emoji << " build " << build;
            // Forces a new build from the same text. A shift that added up from build to build
            // would move the click boxes away from the letters.
            component->SetVerticesDirty();
            host::ui::rebuildGraphics();
        }
    }
    // An emoji inside a link moves only its end.
    const auto inside = text("<a href=x>a[12]b</a>c");
    EXPECT_EQ(inside->hrefInfos()[0]->startIndex, 60);
    // "a" covers 0 to 8, the square 8 to 18, "b" 18 to 26 and "c" 26 to 34.
    EXPECT_EQ(clicked(*inside, 20, 95), "x");  // "b", behind the square
    EXPECT_EQ(clicked(*inside, 28, 95), "");   // "c"
}

TEST_F(RichText, ADamagedEmojiTableThrowsAndKeepsTheRowsBeforeIt) {
    const auto damaged = host::makeAsset<host::TextAsset>(
        base::toBytes("header\nx\t[1]\t1\t0\t0\t1\nx\t[2]\t1\tnot a number\t0\t1\nx\t[3]\t1\t0\t0\t1\n"));
    EXPECT_THROW(EmojiTextData::BuildData(damaged), base::FormatError);
    // The second call for the same asset does not throw: it returns the one row read before the
    // bad number. The good row after it is left out.
    EXPECT_EQ(EmojiTextData::BuildData(damaged)->size(), 1u);
    const auto repeated = host::makeAsset<host::TextAsset>(base::toBytes("h\nx\t[1]\t1\t0\t0\t1\nx\t[1]\t1\t0\t0\t1"));
    EXPECT_THROW(EmojiTextData::BuildData(repeated), base::FormatError);
    const auto shortRow = host::makeAsset<host::TextAsset>(base::toBytes("h\nx\t[1]\t1"));
    EXPECT_THROW(EmojiTextData::BuildData(shortRow), base::FormatError);

    const auto shared = EmojiTextData::BuildData(table = host::makeAsset<host::TextAsset>(base::toBytes(
                                                     "h\na\t[1]\t2\t0\t0\t1\nb\t[2]\t3\t0\t0\t1\nc\t[3]\t1\t0\t0\t1")));
    // An entry starts after the frames of the rows before it: 2 + 3 = 5.
    EXPECT_EQ(shared->at("[3]")->start, 5);
    // The same asset gives back the same parsed table, not an equal copy.
    EXPECT_EQ(EmojiTextData::BuildData(table), shared);
}

TEST_F(RichText, WithoutAFontNothingIsBuilt) {
    const auto component = text("<a href=x>go</a>[1]");
    // The helper has already built the text with a font, so this rebuild must also clear the old
    // mesh, emoji map and boxes. The link entry itself stays.
    component->setFont(nullptr);
    host::ui::rebuildGraphics();
    EXPECT_EQ(component->mesh().currentVertCount(), 0);
    EXPECT_FALSE(component->emojiData());
    EXPECT_THAT(component->hrefInfos()[0]->boxes, IsEmpty());
}

}  // namespace
}  // namespace ovix::extras

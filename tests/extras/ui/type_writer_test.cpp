/*
 * Checks a component that reveals a text character by character by trimming its mesh. The fixture
 * creates the text, an optional doubling effect and the type writer, then records what shows after
 * each frame. Speeds are in characters per second, and pause points map a count of revealed
 * characters to a hold in seconds. Completion is counted through a callback, so a second report
 * would be noticed.
 */
#include "extras/ui/type_writer.h"

#include "extras/ui/emoji_text.h"
#include "host/scene/scene_object.h"
#include "support/host_test.h"

namespace ovix::extras {
namespace {

using testing::ElementsAreArray;

/// Stands for an outline: a second copy of the text.
class Doubled : public host::ui::BaseMeshEffect {
public:
    void ModifyMesh(host::ui::VertexHelper& builder) override {
        builder.GetUIVertexStream(stream);
        builder.AddUIVertexTriangleStream(stream);
    }
    std::vector<host::ui::UIVertex> stream;
};

class Typing : public support::HostTest {
protected:
    // At a speed of 8 this is one character a frame. The value is exact in binary, so sums of
    // frames pick up no rounding error.
    static constexpr double frame = 0.125;

    template <class Text = host::ui::Text>
    host::Ref<TypeWriter> writer(std::string content, bool outline = false) {
        const auto object = host::SceneObject::create("text");
        text = object->addComponent<Text>();
        text->setFont(std::make_shared<host::ui::Font>());
        text->setText(std::move(content));
        // Added before the type writer, whose trimming must cope with both copies.
        if (outline) object->addComponent<Doubled>();
        auto typeWriter = object->addComponent<TypeWriter>();
        typeWriter->onComplete = [this] { ++completions; };
        // Lets one frame pass so that the text is built before a test starts typing.
        runFrames(1, frame);
        return typeWriter;
    }

    /// What shows after each of `count` frames: revealed characters, and vertices in the mesh.
    std::vector<std::pair<int, int>> run(const TypeWriter& typeWriter, int count) {
        std::vector<std::pair<int, int>> seen;
        for (int i = 0; i < count; ++i) {
            runFrames(1, frame);
            seen.emplace_back(typeWriter.shownCharacters(), text->mesh().currentVertCount());
        }
        return seen;
    }

    static auto pauses(std::map<std::int32_t, float> points) {
        return std::make_shared<std::map<std::int32_t, float>>(std::move(points));
    }

    host::Ref<host::ui::Text> text;
    int completions = 0;
};

TEST_F(Typing, HoldsAtEachPausePointForItsTimeAndCompletesOnce) {
    const auto typeWriter = writer("abcdef");
    // The points are given out of order, but the map sorts them, so 1 comes before 3.
    typeWriter->StartWithCustomSetting(8, pauses({{3, 0.5f}, {1, 1.0f}}));
    std::vector<std::pair<int, int>> expected;
    // A pause of 1 s lasts eight frames of 0.125 s.
    for (int i = 0; i < 8; ++i) expected.emplace_back(1, 6);  // a second after the first character
    expected.emplace_back(2, 12);
    for (int i = 0; i < 4; ++i) expected.emplace_back(3, 18);  // half a second after the third
    // While typing, a character takes six vertices as two triangles. Once the text is complete the
    // whole mesh is back at four each, so six characters drop from 36 to 24.
    expected.insert(expected.end(), {{4, 24}, {5, 30}, {6, 24}, {6, 24}});
    EXPECT_THAT(run(*typeWriter, 17), ElementsAreArray(expected));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(typeWriter->isTyping());
}

TEST_F(Typing, OutlineCopiesAreTrimmedAlike) {
    const auto typeWriter = writer("abcd", true);
    typeWriter->StartType(8);
    // One character shows as 12 vertices and two as 24, since each copy has to be cut at the same
    // character.
    EXPECT_THAT(run(*typeWriter, 2), ElementsAreArray({std::pair{1, 2 * 6}, std::pair{2, 2 * 12}}));
}

TEST_F(Typing, ARestartDuringAPauseStartsAfresh) {
    const auto typeWriter = writer("abcdef");
    typeWriter->StartWithCustomSetting(8, pauses({{1, 1.0f}}));
    // Three frames end well inside the eight-frame pause at the first character.
    run(*typeWriter, 3);
    ASSERT_TRUE(typeWriter->isPaused());
    typeWriter->StartWithCustomSetting(8, pauses({{2, 0.25f}}));
    EXPECT_FALSE(typeWriter->isPaused());
    // The counts run 1, 2, 2, 3: the old pause at 1 is gone, and the new one at 2 holds for a
    // second frame.
    const auto seen = run(*typeWriter, 4);
    EXPECT_EQ(seen[1].first, 2);
    EXPECT_EQ(seen[2].first, 2);  // held a quarter of a second at the new point
    EXPECT_EQ(seen[3].first, 3);

    // A null map means no pauses, so six frames reveal all six characters.
    typeWriter->StartWithCustomSetting(8, nullptr);
    EXPECT_EQ(run(*typeWriter, 6).back().first, 6);
}

TEST_F(Typing, StopWhilePausedShowsEverythingAndCompletesOnce) {
    const auto typeWriter = writer("abcdef");
    typeWriter->StartWithCustomSetting(8, pauses({{2, 5.0f}}));
    // The pause would last 40 frames, so four frames leave it running.
    run(*typeWriter, 4);
    typeWriter->StopType();
    EXPECT_EQ(run(*typeWriter, 2).back(), std::pair(6, 24));
    EXPECT_EQ(completions, 1);
}

TEST_F(Typing, EmojiSquaresCountAsOneCharacterQuad) {
    const auto object = host::SceneObject::create("table");
    object->addComponent<EmojiTextData>([](EmojiTextData& data) {
        data.emojiCfg = host::makeAsset<host::TextAsset>(base::toBytes("h\nx\t[12]\t1\t0\t0\t1"));
    });
    // The table sits on another object than the text, so it is handed over through the static
    // accessor before the text is built.
    EmojiText::EmojiData() = object->getComponent<EmojiTextData>();
    const auto typeWriter = writer<EmojiText>("ab[12]");
    // "a", "b" and one square make three. Without rich text the placeholder's four characters
    // count singly, which makes six.
    EXPECT_EQ(typeWriter->m_RealCharacterNumInRect(), 3);
    text->setSupportRichText(false);
    host::ui::rebuildGraphics();
    EXPECT_EQ(typeWriter->m_RealCharacterNumInRect(), 6);
}

}  // namespace
}  // namespace ovix::extras

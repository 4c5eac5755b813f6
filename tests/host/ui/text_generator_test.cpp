/*
 * Checks the quads that the text generator lays out and the helper that turns quads into
 * triangles. Wrapping, alignment and cutting are compared as one string of corner positions. The
 * expected numbers follow from the font's metrics, with y growing upwards, so the first line of a
 * rectangle 100 tall starts at y 100.
 */
#include "host/ui/text_generator.h"

#include <gtest/gtest.h>

#include "base/error.h"
#include "host/ui/vertex_helper.h"

namespace host::ui {
namespace {

TextGenerationSettings settings(float width, float height = 100) {
    TextGenerationSettings result;
    result.font = std::make_shared<Font>();  // 8 wide, 10 tall, lines 12 apart
    result.rectangle = {0, 0, width, height};
    return result;
}

/// Each character's left x and top y, with "|" at each line break of the layout.
std::string layout(const TextGenerator& generator) {
    std::string text;
    // The character count includes one closing position after the text, which the loop leaves out.
    // Each character owns four vertices, the top left one first.
    for (int c = 0; c + 1 < generator.characterCount(); ++c) {
        const UIVertex& topLeft = generator.verts()[static_cast<std::size_t>(4 * c)];
        text += std::to_string(static_cast<int>(topLeft.position.x)) + "," +
                std::to_string(static_cast<int>(topLeft.position.y)) + " ";
    }
    return text;
}

TEST(TextGenerator, GivesEveryUtf16UnitAQuadAndTagsNoRoom) {
    TextGenerator generator;
    ASSERT_TRUE(generator.Populate(u"a<b>你</b>\U0001F600", settings(200)));
    // The units are 1 for the letter, 3 and 4 for the tags, 1 for the Chinese character and 2 for
    // the emoji's surrogate pair.
    EXPECT_EQ(generator.characterCount(), 11 + 1);
    EXPECT_EQ(generator.vertexCount(), 4 * 12);
    // Tag characters stay where the next visible one starts. The emoji's first unit takes the
    // width of 8, and its second sits at 24 with none.
    EXPECT_EQ(layout(generator), "0,100 8,100 8,100 8,100 8,100 16,100 16,100 16,100 16,100 16,100 24,100 ");
    const auto& v = generator.verts();
    EXPECT_EQ(v[1].position, Vec3(8, 100, 0));  // top right
    EXPECT_EQ(v[3].position, Vec3(0, 90, 0));   // bottom left
    EXPECT_EQ(v[4 * 11].position.x, 24);        // the end follows the last character

    auto plain = settings(200);
    plain.richText = false;
    generator.Populate(u"<b>x", plain);
    EXPECT_EQ(layout(generator), "0,100 8,100 16,100 24,100 ");
}

TEST(TextGenerator, WrapsAlignsAndCutsWhatPassesTheBottom) {
    TextGenerator generator;
    generator.Populate(u"abcde\nfg", settings(24));
    // Three characters fit in 24. The newline keeps a quad of its own, at 16,88.
    EXPECT_EQ(layout(generator), "0,100 8,100 16,100 0,88 8,88 16,88 0,76 8,76 ");
    ASSERT_EQ(generator.lines().size(), 3u);

    auto centred = settings(24);
    centred.pivot = {0.5f, 0.5f};
    generator.Populate(u"ab", centred);
    // Two characters take 16 of 24, which leaves 4 on each side; a line of 12 centred on 50 has
    // its top at 56.
    EXPECT_EQ(layout(generator), "4,56 12,56 ");

    generator.Populate(u"abcdefgh", settings(24, 30));
    EXPECT_EQ(generator.characterCount(), 6 + 1);  // two lines of three fit in 30
    EXPECT_FALSE(generator.Populate(u"a", {}));
    // A failed call also drops the vertices of the text before it.
    EXPECT_EQ(generator.vertexCount(), 0);
}

TEST(VertexHelper, HandsQuadsOverAsTrianglesAndChecksIndexes) {
    VertexHelper builder;
    std::array<UIVertex, 4> quad;
    for (int i = 0; i < 4; ++i) quad[static_cast<std::size_t>(i)].position = Vec3(i, 0, 0);
    builder.AddUIVertexQuad(quad);
    std::vector<UIVertex> stream;
    builder.GetUIVertexStream(stream);
    ASSERT_EQ(stream.size(), 6u);
    // Each x holds its corner's number, so this shows corner 3 as the middle of the second
    // triangle.
    EXPECT_EQ(stream[4].position.x, 3);
    UIVertex vertex;
    EXPECT_THROW(builder.PopulateUIVertex(vertex, 4), base::OutOfRangeError);
    builder.Clear();
    // Five vertices make one whole triangle; the two left over are dropped.
    builder.AddUIVertexTriangleStream(std::span(stream).first(5));
    EXPECT_EQ(builder.currentVertCount(), 3);
}

}  // namespace
}  // namespace host::ui

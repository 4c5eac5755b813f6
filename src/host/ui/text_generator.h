#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "host/math/geometry.h"
#include "host/ui/font.h"
#include "host/ui/ui_vertex.h"

namespace host::ui {

struct TextGenerationSettings {
    std::shared_ptr<const Font> font;
    Color color = colors::white;
    bool richText = true;            ///< Markup tags take no room.
    Vec2 pivot{0, 1};                ///< Where the text sits in its rectangle: (0, 1) top left, (0.5, 0.5) the middle.
    Rect rectangle;                  ///< In pixels.
    bool wrap = true;                ///< Lines that reach past the right edge break before the character that would.
    bool truncateVertically = true;  ///< Lines that would pass the bottom edge are left out.
};

struct UICharInfo {
    Vec2 cursorPos{0};  ///< The top left of its glyph.
    float charWidth = 0;
};

struct UILineInfo {
    int startCharIdx = 0;
    float topY = 0;
    float height = 0;
};

/// Lays text out in a rectangle, one character for each UTF-16 unit, so that character indexes are those that game
/// code counts. Each character has four vertices, top left, top right, bottom right and bottom left, with y up; markup
/// tags, line breaks and the second half of a surrogate pair have zero width. Four vertices of the end follow the
/// last character. Its lists keep their storage from one layout to the next. Main thread.
class TextGenerator {
public:
    /// Returns false, laying nothing out, without a font.
    bool Populate(std::u16string_view text, const TextGenerationSettings& settings);

    const std::vector<UIVertex>& verts() const { return _verts; }
    int vertexCount() const { return static_cast<int>(_verts.size()); }
    /// Those laid out, and one for the end.
    const std::vector<UICharInfo>& characters() const { return _characters; }
    int characterCount() const { return static_cast<int>(_characters.size()); }
    const std::vector<UILineInfo>& lines() const { return _lines; }

private:
    std::vector<UIVertex> _verts;
    std::vector<UICharInfo> _characters;
    std::vector<UILineInfo> _lines;
    std::vector<float> _lineWidths;
    std::vector<int> _lineOf;
};

/// The length of a markup tag that starts at `start`, or 0. Tags are short, so this looks only a little way ahead.
std::size_t richTextTagLength(std::u16string_view text, std::size_t start);

}  // namespace host::ui

#include "host/ui/text_generator.h"

#include <array>

namespace host::ui {
namespace {

constexpr std::size_t longestTag = 64;

bool startsWith(std::u16string_view text, std::u16string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

std::size_t richTextTagLength(std::u16string_view text, std::size_t start) {
    if (start >= text.size() || text[start] != u'<') return 0;
    const std::size_t close = text.substr(start, longestTag).find(u'>');
    if (close == std::u16string_view::npos) return 0;
    std::u16string_view tag = text.substr(start + 1, close - 1);
    if (!tag.empty() && tag[0] == u'/') tag.remove_prefix(1);
    static constexpr std::array<std::u16string_view, 4> valued{u"color=", u"size=", u"material=", u"quad"};
    static constexpr std::array<std::u16string_view, 6> bare{u"b", u"i", u"color", u"size", u"material", u"quad"};
    for (const std::u16string_view name : bare)
        if (tag == name) return close + 1;
    for (const std::u16string_view name : valued)
        if (startsWith(tag, name) && text[start + 1] != u'/') return close + 1;
    return 0;
}

bool TextGenerator::Populate(std::u16string_view text, const TextGenerationSettings& settings) {
    _verts.clear();
    _characters.clear();
    _lines.clear();
    _lineWidths.clear();
    if (!settings.font) return false;
    const Font& font = *settings.font;
    const Rect& box = settings.rectangle;

    // First the pen positions on unaligned lines, then each line moved into place.
    float penX = 0;
    int line = 0;
    _lines.push_back({0, 0, font.lineHeight});
    _lineWidths.push_back(0);
    std::vector<int>& lineOf = _lineOf;
    lineOf.clear();
    const auto newLine = [&](int firstChar) {
        _lineWidths[static_cast<std::size_t>(line)] = penX;
        ++line;
        penX = 0;
        _lines.push_back({firstChar, 0, font.lineHeight});
        _lineWidths.push_back(0);
    };
    std::size_t tagLeft = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (tagLeft == 0 && settings.richText) tagLeft = richTextTagLength(text, i);
        float width = font.advance;
        const bool inTag = tagLeft > 0;
        if (inTag) {
            --tagLeft;
            width = 0;
        } else if (unit == u'\n' || isLowSurrogate(unit)) {
            width = 0;
        } else if (settings.wrap && penX > 0 && penX + width > box.width) {
            newLine(static_cast<int>(i));
        }
        _characters.push_back({{penX, 0}, width});
        lineOf.push_back(line);
        penX += width;
        if (unit == u'\n' && !inTag) newLine(static_cast<int>(i + 1));
    }
    _lineWidths[static_cast<std::size_t>(line)] = penX;

    const float blockHeight = static_cast<float>(_lines.size()) * font.lineHeight;
    const float blockTop = box.y + box.height - (box.height - blockHeight) * (1 - settings.pivot.y);
    std::size_t kept = _characters.size();
    for (std::size_t l = 0; l < _lines.size(); ++l) {
        _lines[l].topY = blockTop - static_cast<float>(l) * font.lineHeight;
        if (settings.truncateVertically && _lines[l].topY - font.glyphHeight < box.y - 1e-3f) {
            kept = static_cast<std::size_t>(_lines[l].startCharIdx);
            _lines.resize(l);
            break;
        }
    }
    _characters.resize(kept);
    const Color32 color = Color32::from(settings.color);
    const auto addQuad = [&](float left, float right, float top) {
        const float bottom = top - font.glyphHeight;
        for (const Vec2& corner : {Vec2{left, top}, Vec2{right, top}, Vec2{right, bottom}, Vec2{left, bottom}})
            _verts.push_back({Vec3(corner, 0), color, {0, 0}, Vec4(0)});
    };
    float endX = box.x, endTop = blockTop;
    for (std::size_t c = 0; c < kept; ++c) {
        const std::size_t l = static_cast<std::size_t>(lineOf[c]);
        UICharInfo& info = _characters[c];
        const float left = box.x + (box.width - _lineWidths[l]) * settings.pivot.x + info.cursorPos.x;
        info.cursorPos = {left, _lines[l].topY};
        addQuad(left, left + info.charWidth, _lines[l].topY);
        endX = left + info.charWidth;
        endTop = _lines[l].topY;
    }
    // The end: zero width, after the last character laid out.
    addQuad(endX, endX, endTop);
    _characters.push_back({{endX, endTop}, 0});
    return true;
}

}  // namespace host::ui

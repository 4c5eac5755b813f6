#include "host/ui/text.h"

#include <cmath>

#include "base/text.h"
#include "base/type_builder.h"

namespace host::ui {

void toUtf16(std::string_view text, std::u16string& units) {
    units.clear();
    while (!text.empty()) {
        const char32_t code = base::takeCodePoint(text);
        if (code >= 0x10000) {
            units.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
        } else {
            units.push_back(static_cast<char16_t>(code));
        }
    }
}

std::size_t utf16Length(std::string_view text) {
    std::size_t length = 0;
    while (!text.empty()) length += base::takeCodePoint(text) >= 0x10000 ? 2 : 1;
    return length;
}

void Text::setText(std::string text) {
    if (text == m_Text) return;
    m_Text = std::move(text);
    SetVerticesDirty();
}

void Text::setFont(std::shared_ptr<const Font> font) {
    _font = std::move(font);
    SetVerticesDirty();
}

void Text::setSupportRichText(bool richText) {
    _supportRichText = richText;
    SetVerticesDirty();
}

Vec2 Text::PixelAdjustPoint(const Vec2& point) const {
    if (!_pixelPerfect) return point;
    return Vec2(std::round(point.x * _pixelsPerUnit), std::round(point.y * _pixelsPerUnit)) / _pixelsPerUnit;
}

TextGenerationSettings Text::GetGenerationSettings() const {
    const Rect& r = rectangle();
    const float scale = _pixelsPerUnit;
    return {_font,
            color(),
            _supportRichText,
            _alignmentPivot,
            {r.x * scale, r.y * scale, r.width * scale, r.height * scale}};
}

void Text::populateGenerator(std::u16string_view text) { _generator.Populate(text, GetGenerationSettings()); }

void Text::OnPopulateMesh(VertexHelper& builder) {
    builder.Clear();
    if (!_font) return;
    _fontTextureCallback = false;
    toUtf16(m_Text, _units);
    populateGenerator(_units);
    const Rect& r = rectangle();
    const Vec2 reference{r.x + r.width * _alignmentPivot.x, r.y + r.height * _alignmentPivot.y};
    const Vec2 offset = PixelAdjustPoint(reference) - reference;
    const float unitsPerPixel = 1 / _pixelsPerUnit;
    const std::vector<UIVertex>& verts = _generator.verts();
    std::array<UIVertex, 4> quad;
    for (std::size_t i = 0; i + 4 < verts.size(); ++i) {
        quad[i % 4] = verts[i];
        quad[i % 4].position = verts[i].position * unitsPerPixel + Vec3(offset, 0);
        if (i % 4 == 3) builder.AddUIVertexQuad(quad);
    }
    _fontTextureCallback = true;
}

void Text::describe(base::TypeBuilder<Text>& type) {
    type.extends<Graphic>();
    type.field("m_Text", &Text::m_Text);
    type.field("supportRichText", &Text::_supportRichText);
    type.field("alignmentPivot", &Text::_alignmentPivot);
    type.field("pixelsPerUnit", &Text::_pixelsPerUnit);
    type.field("pixelPerfect", &Text::_pixelPerfect);
}

}  // namespace host::ui

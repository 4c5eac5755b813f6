#pragma once

#include <memory>
#include <string>

#include "host/ui/graphic.h"
#include "host/ui/text_generator.h"

namespace host::ui {

/// A UI text: a graphic whose mesh is its text, laid out in its rectangle by a fixed-advance font. Main thread.
///
/// The generator lays the text out in pixels; the mesh is in local units, pixels over `pixelsPerUnit`.
class Text : public Graphic {
public:
    const std::string& text() const { return m_Text; }
    /// Asks for a rebuild when the text changes.
    void setText(std::string text);

    const std::shared_ptr<const Font>& font() const { return _font; }
    /// Without a font the mesh is empty.
    void setFont(std::shared_ptr<const Font> font);
    bool supportRichText() const { return _supportRichText; }
    void setSupportRichText(bool richText);
    /// Where the text sits in its rectangle: (0, 1) top left.
    const Vec2& alignmentPivot() const { return _alignmentPivot; }
    float pixelsPerUnit() const { return _pixelsPerUnit; }
    /// Whether points are snapped to whole pixels, as a pixel-perfect canvas does.
    bool pixelPerfect() const { return _pixelPerfect; }

    /// The point snapped to whole pixels on a pixel-perfect canvas, else the point itself.
    Vec2 PixelAdjustPoint(const Vec2& point) const;
    TextGenerationSettings GetGenerationSettings() const;
    /// The layout of the last build.
    const TextGenerator& cachedTextGenerator() const { return _generator; }
    /// Lays `text` out with the current settings into the cached generator.
    void populateGenerator(std::u16string_view text);

    /// Whether a change of the font's texture would ask for a rebuild; switched off while a build reads the font.
    bool fontTextureCallbackEnabled() const { return _fontTextureCallback; }

    static void describe(base::TypeBuilder<Text>& type);

protected:
    /// Sets the text without asking for a rebuild, for a build that lays out a text of its own.
    void setTextWithoutDirty(std::string text) { m_Text = std::move(text); }
    void setFontTextureCallback(bool enabled) { _fontTextureCallback = enabled; }
    void OnPopulateMesh(VertexHelper& builder) override;

    std::string m_Text;

private:
    std::shared_ptr<const Font> _font;
    bool _supportRichText = true;
    Vec2 _alignmentPivot{0, 1};
    float _pixelsPerUnit = 1;
    bool _pixelPerfect = false;
    bool _fontTextureCallback = true;
    TextGenerator _generator;
    std::u16string _units;  ///< The text as the generator counts it, kept for its storage.
};

/// UTF-16 units, the measure of character indexes in UI text. Malformed UTF-8 becomes U+FFFD.
void toUtf16(std::string_view text, std::u16string& units);
std::size_t utf16Length(std::string_view text);

}  // namespace host::ui

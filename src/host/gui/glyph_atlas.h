#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/gfx/texture.h"
#include "host/math/color.h"
#include "host/math/vector.h"

namespace host::gui {

/// The glyphs of one font file, rendered by FreeType on first use into one texture, which also holds a white patch for
/// plain shapes. Main thread.
class GlyphAtlas {
public:
    struct Glyph {
        Vec2 uvMin, uvMax;  ///< In the texture; v grows upwards.
        Vec2Int size;       ///< In pixels.
        Vec2Int bearing;    ///< From the pen on the baseline to the top left of the bitmap; y up.
        int advance = 0;
    };

    static constexpr int textureSize = 1024;

    /// Throws IoError when the font cannot be opened.
    explicit GlyphAtlas(const std::string& fontFile);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// A glyph at a pixel height. A full atlas starts over, which only costs the glyphs being drawn again.
    const Glyph& glyph(char32_t codePoint, int pixelHeight);
    /// From the baseline up to the top of the tallest glyphs, at a pixel height.
    int ascender(int pixelHeight);
    Vec2 whiteUv() const;

    /// The texture, with the glyphs added since the last call.
    const Ref<gfx::PixelTexture>& texture();

private:
    struct Face;

    void clear();
    void selectSize(int pixelHeight);

    std::unique_ptr<Face> _face;
    Ref<gfx::PixelTexture> _texture;
    std::vector<Color32> _texels;  ///< Bottom row first.
    std::unordered_map<std::uint64_t, Glyph> _glyphs;
    int _penX = 0, _penY = 0, _rowHeight = 0;  ///< Where the next glyph goes, from the top left.
    int _selected = 0;
    bool _dirty = true;
};

}  // namespace host::gui

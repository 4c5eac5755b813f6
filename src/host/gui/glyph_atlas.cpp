/*
 * Renders glyphs with FreeType on demand and packs them into one square texture, row by row from
 * the top left. Pixels gather in a main memory copy, and texture() uploads that copy when
 * something was added, so it should be called after the glyphs of a draw are looked up. When no
 * room is left, everything is dropped and packing begins again, which ends the validity of earlier
 * Glyph references and coordinates.
 */
#include "host/gui/glyph_atlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include "base/error.h"

namespace host::gui {

struct GlyphAtlas::Face {
    FT_Library library = nullptr;
    FT_Face face = nullptr;

    // The face goes first because it belongs to the library. Either may be null when the atlas
    // constructor throws halfway.
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

constexpr int whitePatch = 4;

}  // namespace

GlyphAtlas::GlyphAtlas(const std::string& fontFile) : _face(std::make_unique<Face>()) {
    if (FT_Init_FreeType(&_face->library) != 0) throw base::IoError("FreeType does not start");
    if (FT_New_Face(_face->library, fontFile.c_str(), 0, &_face->face) != 0)
        throw base::IoError("Cannot open the font " + fontFile);
    _texture = makeAsset<gfx::PixelTexture>(textureSize, textureSize);
    _texture->setName("GUI glyphs");
    clear();
}

GlyphAtlas::~GlyphAtlas() = default;

void GlyphAtlas::clear() {
    // Every texel is white with alpha 0, so a glyph has to write only its coverage into alpha.
    _texels.assign(static_cast<std::size_t>(textureSize) * textureSize, Color32{255, 255, 255, 0});
    for (int y = 0; y < whitePatch; ++y)
        for (int x = 0; x < whitePatch; ++x)
            _texels[static_cast<std::size_t>(textureSize - 1 - y) * textureSize + x] = Color32{255, 255, 255, 255};
    _glyphs.clear();
    // Starts to the right of the patch with a gap of one texel. The row height begins at 4, so the
    // next row lies below the patch too.
    _penX = whitePatch + 1;
    _penY = 0;
    _rowHeight = whitePatch;
    _dirty = true;
}

Vec2 GlyphAtlas::whiteUv() const {
    // The middle of the patch, 2 texels in from both edges, so that bilinear filtering reads only
    // white texels.
    const float centre = (whitePatch / 2.0f) / textureSize;
    return {centre, 1 - centre};
}

void GlyphAtlas::selectSize(int pixelHeight) {
    if (_selected == pixelHeight) return;
    // A width of 0 tells FreeType to use the height for both.
    FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(pixelHeight));
    _selected = pixelHeight;
}

int GlyphAtlas::ascender(int pixelHeight) {
    selectSize(pixelHeight);
    // FreeType measures in 1/64 pixel: 1216 >> 6 is 19 pixels.
    return static_cast<int>(_face->face->size->metrics.ascender >> 6);
}

const GlyphAtlas::Glyph& GlyphAtlas::glyph(char32_t codePoint, int pixelHeight) {
    // The height fills the upper 32 bits and the code point the lower, so one character at two
    // sizes makes two entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelHeight) << 32) | codePoint;
    if (const auto found = _glyphs.find(key); found != _glyphs.end()) return found->second;

    selectSize(pixelHeight);
    Glyph glyph;
    if (FT_Load_Char(_face->face, codePoint, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot slot = _face->face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        const int width = static_cast<int>(bitmap.width), height = static_cast<int>(bitmap.rows);
        glyph.advance = static_cast<int>(slot->advance.x >> 6);
        glyph.bearing = {slot->bitmap_left, slot->bitmap_top};
        glyph.size = {width, height};
        if (width > 0 && height > 0 && width < textureSize && height < textureSize) {
            // With the pen at 1000, a glyph 30 wide needs 1031 texels and moves to a new row, one
            // texel below the tallest glyph of this one.
            if (_penX + width + 1 > textureSize) {
                _penX = 0;
                _penY += _rowHeight + 1;
                _rowHeight = 0;
            }
            if (_penY + height + 1 > textureSize) {
                clear();
                return this->glyph(codePoint, pixelHeight);
            }
            for (int row = 0; row < height; ++row) {
                // Rows of the bitmap lie `pitch` bytes apart, which can differ from the width.
                const unsigned char* source = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
                // FreeType's rows run downwards here while the texture's run upwards, hence the
                // flip.
                const auto atlasRow = static_cast<std::size_t>(textureSize - 1 - (_penY + row));
                for (int column = 0; column < width; ++column)
                    _texels[atlasRow * textureSize + static_cast<std::size_t>(_penX + column)].a = source[column];
            }
            const float size = textureSize;
            // For a glyph 20 high at _penY 0, v runs from 1 - 20/1024 at its bottom to 1 at its
            // top.
            glyph.uvMin = {_penX / size, 1 - (_penY + height) / size};
            glyph.uvMax = {(_penX + width) / size, 1 - _penY / size};
            _penX += width + 1;
            _rowHeight = std::max(_rowHeight, height);
            _dirty = true;
        } else {
            // A blank such as a space, or a glyph too large for the atlas, has nothing to draw but
            // keeps its advance.
            glyph.size = {};
        }
    }
    // A character that failed to load is stored as well, as an empty glyph, and is not tried again
    // until the atlas is cleared.
    return _glyphs.emplace(key, glyph).first->second;
}

const Ref<gfx::PixelTexture>& GlyphAtlas::texture() {
    if (_dirty) {
        _texture->setTexels(_texels);
        _texture->apply();
        _dirty = false;
    }
    return _texture;
}

}  // namespace host::gui

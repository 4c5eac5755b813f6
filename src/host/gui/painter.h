#pragma once

#include <string_view>

#include "host/gfx/mesh.h"
#include "host/gfx/render_target.h"
#include "host/gui/glyph_atlas.h"
#include "host/gui/leaf_widgets.h"
#include "host/math/geometry.h"

namespace host::gui {

/// The glyphs of `Root::defaultFont`, or of the built-in font when the device lacks that one; null when the font
/// cannot be read, which is logged once. They last until the frame loop shuts down. Main thread.
GlyphAtlas* guiGlyphs();

/// Lays rectangles, pictures and text out as the quads of one mesh and draws them over a target, tinted by their
/// colours and blended by their alpha, with neither depth nor culling: the GUI's drawing, for the stage and the
/// immediate GUI alike. Draws run at once and in order, so that what is drawn later lies on top. Main thread.
class Painter {
public:
    Painter(GlyphAtlas& atlas, Ref<gfx::RenderTarget> target, Vec2Int size);

    /// Maps the GUI units of what is laid out next to the target's pixels, both with y down: a scale, or the
    /// immediate GUI's matrix. Text is rendered at as many pixels to the unit as it covers. Identity at the start.
    void place(const Mat4& unitsToPixels);

    void fill(const Rect& rect, const Color& color);
    /// A whole texture over the rect, upright; `draw` is then given that texture.
    void picture(const Rect& rect, const Color& color);
    /// Lines from the top of the rect, wrapped to its width, of `fontSize` units.
    void text(std::string_view shown, const Rect& rect, float fontSize, Align align, const Color& color);

    /// Draws what was laid out since the last draw, sampling `texture`, else the glyphs, and starts afresh.
    void draw(const Ref<gfx::Texture>& texture = nullptr);

private:
    /// Corners in GUI units, from the one at `low` of the texture round to the one at `high`.
    void quad(const Rect& rect, Vec2 uvLow, Vec2 uvHigh, const Color& color);
    /// Breaks at line feeds, and at the blanks before a word that would make its line too wide; the blanks at a
    /// break are not drawn. Only a word wider than a whole line is broken inside, where it reaches the edge.
    std::vector<std::u32string> wrap(std::string_view shown, int size, float maxWidth);
    /// Adds to the last of `lines`, and starts more.
    void wrapParagraph(std::u32string_view paragraph, int size, float maxWidth, std::vector<std::u32string>& lines);
    float widthOf(std::u32string_view text, int size);

    GlyphAtlas& _atlas;
    Ref<gfx::RenderTarget> _target;
    Vec2Int _size;
    Mat4 _toPixels;         ///< GUI units to pixels from the bottom left.
    float _unitPixels = 1;  ///< Pixels per GUI unit, at which glyphs are rendered.
    gfx::MeshData _data;
};

}  // namespace host::gui

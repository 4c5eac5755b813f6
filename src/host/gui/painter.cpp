/*
 * Turns GUI rectangles, pictures and text into textured quads and draws them over a target, one
 * mesh per batch. Layout calls append corners, already converted to pixels with y up, to a pending
 * mesh; draw hands that mesh over, binds one texture for all of it and starts a new batch. Text
 * and plain fills both sample the glyph atlas and can share a batch, while a picture needs a draw
 * with its own texture. The material and mesh serve every painter and, like the default atlas, are
 * created on first use and released when the frame loop shuts down.
 */
#include "host/gui/painter.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "base/files.h"
#include "base/immortal.h"
#include "base/text.h"
#include "host/app/frame_loop.h"
#include "host/app/log.h"
#include "host/gfx/command_buffer.h"
#include "host/gfx/immediate.h"
#include "host/gfx/material.h"
#include "host/gfx/shader.h"
#include "host/gfx/shader_file.h"
#include "host/gui/root.h"
#include "host/math/matrix.h"

namespace host::gui {
namespace {

// draw looks the shader up by this name, so it has to match the one that the text below declares.
constexpr const char* shaderName = "Hidden/GuiStage";
constexpr const char* shaderText = R"(@shader Hidden/GuiStage
@queue 4000
@pass
@blend sourceAlpha inverseSourceAlpha
@depthTest always
@depthWrite off
@cull off
@vertex
layout(location = 0) in vec3 position;
layout(location = 2) in vec2 uv;
layout(location = 3) in vec4 color;
uniform mat4 hostViewProjection, hostObjectToWorld;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = uv;
    vColor = color;
    gl_Position = hostViewProjection * hostObjectToWorld * vec4(position, 1.0);
}
@fragment
in vec2 vUv;
in vec4 vColor;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = vColor * texture(_MainTex, vUv); }
)";

/// What every painter draws with. Draws run at once, so that one mesh and one material serve them all in turn.
struct Canvas {
    std::unique_ptr<GlyphAtlas> atlas;
    // The font last tried, kept even when it failed to load, so that fontFailed refers to this
    // font alone.
    std::string atlasFont;
    bool fontFailed = false;
    Ref<gfx::Material> material;
    Ref<gfx::Mesh> mesh;
    bool hooked = false;
};

Canvas& canvas() {
    static base::Immortal<Canvas> held;
    Canvas& current = *held;
    // exchange returns the old flag, so the shutdown handler is registered once however often this
    // is called.
    if (!std::exchange(current.hooked, true)) {
        frameLoop().shuttingDown += [] {
            Canvas& gone = *held;
            gone.atlas = nullptr;
            gone.material = nullptr;
            gone.mesh = nullptr;
        };
    }
    return current;
}

}  // namespace

GlyphAtlas* guiGlyphs() {
    Canvas& held = canvas();
    const std::string& chosen = Root::inst().defaultFont;
    // Chosen anew on each call, so a changed defaultFont takes effect the next time glyphs are
    // asked for.
    const std::string font = base::isFile(chosen) ? chosen : Root::builtinFont;
    if (held.atlas && held.atlasFont == font) return held.atlas.get();
    // Without this, a font that cannot be read would be opened and logged again on every call.
    if (held.fontFailed && held.atlasFont == font) return nullptr;
    held.atlasFont = font;
    try {
        held.atlas = std::make_unique<GlyphAtlas>(font);
        held.fontFailed = false;
    } catch (const base::Error& error) {
        held.atlas = nullptr;
        held.fontFailed = true;
        logError(error.what());
    }
    return held.atlas.get();
}

Painter::Painter(GlyphAtlas& atlas, Ref<gfx::RenderTarget> target, Vec2Int size)
    : _atlas(atlas), _target(std::move(target)), _size(size) {
    // quad appends its indices to subMeshes[0], which therefore has to exist before anything is
    // laid out.
    _data.subMeshes.assign(1, {});
    place(Mat4(1));
}

// Affects only what is laid out afterwards, because quad transforms its corners at once.
void Painter::place(const Mat4& unitsToPixels) {
    // Turns y down into y up: in a target 100 pixels high, y = 10 becomes 90.
    const Mat4 flip =
        glm::translate(Mat4(1), Vec3(0, static_cast<float>(_size.y), 0)) * glm::scale(Mat4(1), Vec3(1, -1, 1));
    _toPixels = flip * unitsToPixels;
    // The area of a unit square, which a rotation keeps and a stretch shares between the axes.
    const float area = unitsToPixels[0][0] * unitsToPixels[1][1] - unitsToPixels[0][1] * unitsToPixels[1][0];
    // A scale of 2 by 8 has area 16 and gives 4 pixels per unit. A mirroring matrix has a negative
    // area, hence the abs.
    _unitPixels = std::sqrt(std::abs(area));
}

void Painter::fill(const Rect& rect, const Color& color) {
    // All four corners take the same point of the atlas, so the fill is one flat colour and can
    // share a draw with text.
    const Vec2 white = _atlas.whiteUv();
    quad(rect, white, white, color);
}

void Painter::picture(const Rect& rect, const Color& color) { quad(rect, {0, 0}, {1, 1}, color); }

void Painter::text(std::string_view shown, const Rect& rect, float fontSize, Align align, const Color& color) {
    // A matrix that flattens everything leaves no pixels to render at, and the division below
    // would be by zero.
    if (_unitPixels <= 0) return;
    // Rounds to whole pixels, at least 1: 15 units at 1.5 pixels each give 22.5, so size 23.
    // Wrapping and the pen work in these pixels; only the finished boxes go back to GUI units.
    const int size = std::max(1, static_cast<int>(fontSize * _unitPixels + 0.5f));
    const float unitsPerPixel = 1 / _unitPixels;
    const float lineHeight = static_cast<float>(size) * 1.25f;
    const float maxWidth = rect.width * _unitPixels;
    float baseline = rect.y + static_cast<float>(_atlas.ascender(size)) * unitsPerPixel;
    for (const std::u32string& line : wrap(shown, size, maxWidth)) {
        float pen = 0;  // Pixels from the rect's left edge.
        if (align == Align::Center) pen += (maxWidth - widthOf(line, size)) / 2;
        if (align == Align::Right) pen += maxWidth - widthOf(line, size);
        for (const char32_t c : line) {
            const GlyphAtlas::Glyph& glyph = _atlas.glyph(c, size);
            // A glyph without a bitmap gets no quad but still advances the pen.
            if (glyph.size.x > 0) {
                const Vec2 bitmap(glyph.size);
                const Rect box{rect.x + (pen + static_cast<float>(glyph.bearing.x)) * unitsPerPixel,
                               baseline - static_cast<float>(glyph.bearing.y) * unitsPerPixel, bitmap.x * unitsPerPixel,
                               bitmap.y * unitsPerPixel};
                quad(box, glyph.uvMin, glyph.uvMax, color);
            }
            pen += static_cast<float>(glyph.advance);
        }
        baseline += lineHeight * unitsPerPixel;
    }
}

void Painter::draw(const Ref<gfx::Texture>& texture) {
    if (_data.positions.empty()) return;
    Canvas& held = canvas();
    // Material and mesh are made and released together, so testing one covers both.
    if (!held.material) {
        Ref<gfx::Shader> shader = gfx::Shader::find(shaderName);
        if (!shader) shader = gfx::Shader::add(gfx::parseShader(shaderText));
        held.material = makeAsset<gfx::Material>(shader);
        held.mesh = makeAsset<gfx::Mesh>();
        held.mesh->setName("GUI");
    }
    held.mesh->setData(std::exchange(_data, {}));
    // The exchange left the mesh data without a submesh, which the next quad needs.
    _data.subMeshes.assign(1, {});
    held.material->setTexture("_MainTex", texture ? texture : Ref<gfx::Texture>(_atlas.texture()));

    const auto width = static_cast<float>(_size.x), height = static_cast<float>(_size.y);
    gfx::PooledCommandBuffer buffer("GUI");
    buffer->bind(_target);
    buffer->setViewport({0, 0, width, height});
    buffer->setViewProjection(Mat4(1), orthographic(0, width, 0, height, -1, 1));
    buffer->drawMesh(held.mesh, held.material, {});
    gfx::immediate::execute(*buffer);
}

void Painter::quad(const Rect& rect, Vec2 uvLow, Vec2 uvHigh, const Color& color) {
    const int first = static_cast<int>(_data.positions.size());
    const float left = rect.x, right = rect.x + rect.width, top = rect.y, bottom = rect.y + rect.height;
    for (const Vec2& corner : {Vec2{left, bottom}, Vec2{right, bottom}, Vec2{right, top}, Vec2{left, top}})
        _data.positions.emplace_back(_toPixels * Vec4(corner, 0, 1));
    for (const Vec2& uv : {uvLow, Vec2{uvHigh.x, uvLow.y}, uvHigh, Vec2{uvLow.x, uvHigh.y}}) _data.uvs.push_back(uv);
    for (int i = 0; i < 4; ++i) _data.colors.push_back(color);
    // Two triangles share the diagonal from the first corner to the third. For the second quad of
    // a batch, first is 4 and the indices are 4, 5, 6, 4, 6, 7.
    for (const int index : {0, 1, 2, 0, 2, 3}) _data.subMeshes[0].push_back(first + index);
}

std::vector<std::u32string> Painter::wrap(std::string_view shown, int size, float maxWidth) {
    std::vector<std::u32string> lines;
    const std::u32string text = base::toUtf32(shown);
    // The test includes the end of the text, so empty text gives one empty line and "a\n" gives
    // two lines, the second empty.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        lines.emplace_back();
        wrapParagraph(std::u32string_view(text).substr(start, end - start), size, maxWidth, lines);
        start = end + 1;
    }
    return lines;
}

void Painter::wrapParagraph(std::u32string_view paragraph, int size, float maxWidth,
                            std::vector<std::u32string>& lines) {
    constexpr std::u32string_view blanks = U" \t\u3000";
    float width = 0;
    for (std::size_t at = 0; at < paragraph.size();) {
        const std::size_t wordStart = std::min(paragraph.find_first_not_of(blanks, at), paragraph.size());
        const std::size_t wordEnd = std::min(paragraph.find_first_of(blanks, wordStart), paragraph.size());
        const std::u32string_view gap = paragraph.substr(at, wordStart - at);
        const std::u32string_view word = paragraph.substr(wordStart, wordEnd - wordStart);
        at = wordEnd;
        if (word.empty()) break;  // Blanks that end a paragraph take no room.
        const float gapWidth = widthOf(gap, size);
        // With a limit of 100, a word of 50 after a line of 60 and a gap of 5 would reach 115, so
        // it starts a new line and the gap is dropped.
        if (width + gapWidth + widthOf(word, size) <= maxWidth) {
            lines.back() += gap;
            width += gapWidth;
        } else if (!lines.back().empty()) {
            lines.emplace_back();
            width = 0;
        }
        for (const char32_t c : word) {
            const auto advance = static_cast<float>(_atlas.glyph(c, size).advance);
            // Requiring a non-empty line lets a glyph wider than the limit stand alone instead of
            // leaving an empty line before it.
            if (width + advance > maxWidth && !lines.back().empty()) {
                lines.emplace_back();
                width = 0;
            }
            lines.back() += c;
            width += advance;
        }
    }
}

float Painter::widthOf(std::u32string_view text, int size) {
    float width = 0;
    for (const char32_t c : text) width += static_cast<float>(_atlas.glyph(c, size).advance);
    return width;
}

}  // namespace host::gui

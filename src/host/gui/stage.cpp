#include "host/gui/stage.h"

#include "base/files.h"
#include "base/immortal.h"
#include "base/text.h"
#include "host/app/frame_loop.h"
#include "host/app/log.h"
#include "host/gfx/command_buffer.h"
#include "host/gfx/immediate.h"
#include "host/gfx/material.h"
#include "host/gfx/mesh.h"
#include "host/gfx/render_settings.h"
#include "host/gfx/shader.h"
#include "host/gfx/shader_file.h"
#include "host/gui/glyph_atlas.h"
#include "host/gui/leaf_widgets.h"
#include "host/gui/root.h"
#include "host/math/matrix.h"

namespace host::gui {
namespace {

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

struct Stage {
    Ref<gfx::Camera> camera;
    std::unique_ptr<GlyphAtlas> atlas;
    std::string atlasFont;
    bool fontFailed = false;
    Ref<gfx::Material> material;
    Ref<gfx::Mesh> mesh;
    gfx::MeshData data;
    bool hooked = false;
};

Stage& stage() {
    static base::Immortal<Stage> held;
    return *held;
}

/// Collects the quads of one frame, in pixels from the bottom left.
class Painter {
public:
    Painter(gfx::MeshData& data, GlyphAtlas& atlas, float scale, float height)
        : _data(data), _atlas(atlas), _scale(scale), _height(height) {}

    void fill(float x, float y, float width, float height, const Color& color) {
        const Vec2 white = _atlas.whiteUv();
        quad(pixel(x, y + height), pixel(x + width, y), white, white, color);
    }

    void text(const std::string& shown, float x, float y, float width, float fontSize, Align align,
              const Color& color) {
        const int size = std::max(1, static_cast<int>(fontSize * _scale + 0.5f));
        const float lineHeight = static_cast<float>(size) * 1.25f;
        const float maxWidth = width * _scale;
        float baseline = _height - y * _scale - static_cast<float>(_atlas.ascender(size));
        for (const std::u32string& line : wrap(shown, size, maxWidth)) {
            const float lineWidth = widthOf(line, size);
            float pen = x * _scale;
            if (align == Align::Center) pen += (maxWidth - lineWidth) / 2;
            if (align == Align::Right) pen += maxWidth - lineWidth;
            for (const char32_t c : line) {
                const GlyphAtlas::Glyph& glyph = _atlas.glyph(c, size);
                if (glyph.size.x > 0) {
                    const float left = pen + static_cast<float>(glyph.bearing.x);
                    const float top = baseline + static_cast<float>(glyph.bearing.y);
                    quad({left, top - static_cast<float>(glyph.size.y)}, {left + static_cast<float>(glyph.size.x), top},
                         glyph.uvMin, glyph.uvMax, color);
                }
                pen += static_cast<float>(glyph.advance);
            }
            baseline -= lineHeight;
        }
    }

private:
    /// Breaks at line feeds, and at the blanks before a word that would make its line too wide; the blanks at a
    /// break are not drawn. Only a word wider than a whole line is broken inside, where it reaches the edge.
    std::vector<std::u32string> wrap(const std::string& shown, int size, float maxWidth) {
        std::vector<std::u32string> lines;
        const std::u32string text = base::toUtf32(shown);
        for (std::size_t start = 0; start <= text.size();) {
            const std::size_t end = std::min(text.find(U'\n', start), text.size());
            lines.emplace_back();
            wrapParagraph(std::u32string_view(text).substr(start, end - start), size, maxWidth, lines);
            start = end + 1;
        }
        return lines;
    }

    /// Adds to the last of `lines`, and starts more.
    void wrapParagraph(std::u32string_view paragraph, int size, float maxWidth, std::vector<std::u32string>& lines) {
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
            if (width + gapWidth + widthOf(word, size) <= maxWidth) {
                lines.back() += gap;
                width += gapWidth;
            } else if (!lines.back().empty()) {
                lines.emplace_back();
                width = 0;
            }
            for (const char32_t c : word) {
                const auto advance = static_cast<float>(_atlas.glyph(c, size).advance);
                if (width + advance > maxWidth && !lines.back().empty()) {
                    lines.emplace_back();
                    width = 0;
                }
                lines.back() += c;
                width += advance;
            }
        }
    }

    float widthOf(std::u32string_view text, int size) {
        float width = 0;
        for (const char32_t c : text) width += static_cast<float>(_atlas.glyph(c, size).advance);
        return width;
    }

    Vec2 pixel(float x, float y) const { return {x * _scale, _height - y * _scale}; }

    /// From the bottom left corner to the top right one.
    void quad(Vec2 low, Vec2 high, Vec2 uvLow, Vec2 uvHigh, const Color& color) {
        const int first = static_cast<int>(_data.positions.size());
        for (const Vec2& corner : {low, Vec2{high.x, low.y}, high, Vec2{low.x, high.y}})
            _data.positions.emplace_back(corner, 0.0f);
        for (const Vec2& uv : {uvLow, Vec2{uvHigh.x, uvLow.y}, uvHigh, Vec2{uvLow.x, uvHigh.y}})
            _data.uvs.push_back(uv);
        for (int i = 0; i < 4; ++i) _data.colors.push_back(color);
        for (const int index : {0, 1, 2, 0, 2, 3}) _data.subMeshes[0].push_back(first + index);
    }

    gfx::MeshData& _data;
    GlyphAtlas& _atlas;
    float _scale;
    float _height;
};

void paint(Painter& painter, const Widget& widget, float originX, float originY) {
    if (!widget.visible() || widget.isDisposed()) return;
    const float x = originX + widget.x, y = originY + widget.y;
    if (const auto* bar = dynamic_cast<const ProgressBar*>(&widget)) {
        painter.fill(x, y, widget.width, widget.height, bar->background);
        const double share = bar->max > 0 ? std::clamp(bar->value() / bar->max, 0.0, 1.0) : 0.0;
        painter.fill(x, y, widget.width * static_cast<float>(share), widget.height, widget.color);
    } else if (const auto* text = dynamic_cast<const TextField*>(&widget)) {
        painter.text(text->text(), x, y, widget.width, text->fontSize, text->align, widget.color);
    } else if (dynamic_cast<const Shape*>(&widget)) {
        painter.fill(x, y, widget.width, widget.height, widget.color);
    } else if (const auto* button = dynamic_cast<const Button*>(&widget)) {
        painter.fill(x, y, widget.width, widget.height, widget.color);
        const float fontSize = std::min(widget.height * 0.5f, 28.0f);
        painter.text(button->title, x, y + (widget.height - fontSize * 1.2f) / 2, widget.width, fontSize, Align::Center,
                     colors::white);
    }
    if (const auto* component = dynamic_cast<const Component*>(&widget)) {
        for (const auto& child : component->children())
            if (child->onStage()) paint(painter, *child, x, y);
    }
}

GlyphAtlas* atlas() {
    Stage& held = stage();
    const std::string& chosen = Root::inst().defaultFont;
    const std::string font = base::isFile(chosen) ? chosen : Root::builtinFont;
    if (held.atlas && held.atlasFont == font) return held.atlas.get();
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

void drawStage() {
    if (const Ref<gfx::Camera> camera = stage().camera; camera && camera->isActiveAndEnabled()) {
        guarded([&] { StageCamera::draw(*camera); });
    }
}

/// Keeps the stage last among the rendering handlers, so that it draws over the pipeline's cameras.
void moveStageLast() {
    frameLoop().rendering -= drawStage;
    frameLoop().rendering += drawStage;
}

}  // namespace

Ref<gfx::Camera> StageCamera::checkMainCamera() {
    Stage& held = stage();
    if (!held.camera) {
        const Ref<SceneObject> object = SceneObject::create(objectName);
        object->keepAcrossScenes();
        held.camera = object->addComponent<gfx::Camera>([](gfx::Camera& camera) {
            camera.clearMode = gfx::ClearMode::Nothing;
            camera.cullingMask = 0;
            camera.orthographic = true;
            camera.depth = 100;
            camera.isOverlay = true;
        });
        // The render pipeline composites the GUI through this camera.
        gfx::renderSettings().stageCamera = held.camera;
    }
    if (!held.hooked) {
        held.hooked = true;
        frameLoop().beforeRendering += moveStageLast;
        frameLoop().shuttingDown += [] {
            Stage& gone = stage();
            gone.atlas = nullptr;
            gone.material = nullptr;
            gone.mesh = nullptr;
        };
    }
    return held.camera;
}

Ref<gfx::Camera> StageCamera::main() { return stage().camera; }

void StageCamera::draw(const gfx::Camera& camera) {
    Root& root = Root::inst();
    GlyphAtlas* glyphs = atlas();
    if (!glyphs) return;
    Stage& held = stage();
    if (!held.material) {
        Ref<gfx::Shader> shader = gfx::Shader::find(shaderName);
        if (!shader) shader = gfx::Shader::add(gfx::parseShader(shaderText));
        held.material = makeAsset<gfx::Material>(shader);
        held.mesh = makeAsset<gfx::Mesh>();
        held.mesh->setName("GUI stage");
    }

    const Vec2Int size = camera.pixelSize();
    const float scale = root.width > 0 ? static_cast<float>(size.x) / root.width : 1;
    gfx::MeshData& data = held.data;
    data.positions.clear();
    data.uvs.clear();
    data.colors.clear();
    data.subMeshes.assign(1, {});
    Painter painter(data, *glyphs, scale, static_cast<float>(size.y));
    for (const auto& child : root.children())
        if (child->onStage()) paint(painter, *child, 0, 0);
    if (data.positions.empty()) return;
    held.mesh->setData(data);
    held.material->setTexture("_MainTex", glyphs->texture());

    gfx::PooledCommandBuffer buffer("GUI stage");
    buffer->bind(camera.output());
    buffer->setViewport({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
    buffer->setViewProjection(Mat4(1),
                              orthographic(0, static_cast<float>(size.x), 0, static_cast<float>(size.y), -1, 1));
    buffer->drawMesh(held.mesh, held.material, {});
    gfx::immediate::execute(*buffer);
}

}  // namespace host::gui

/*
 * Records what a pass draws and paints it when the pass ends. Each drawing call copies the current
 * colour and matrix into a label or texture entry and adds that entry's index to a shared order
 * list, which endPass walks with a Painter. Because of the copies, a colour or matrix change
 * affects only what is drawn after it. The records outlive endPass and are cleared by the next
 * beginPass.
 */
#include "host/ui/immediate_gui.h"

#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "base/error.h"
#include "base/immortal.h"
#include "host/gui/painter.h"

namespace host::gui {
namespace {

/// The text size of labels and buttons, in GUI units.
constexpr float fontSize = 14;
/// Under a button's title, before the colour tints it.
constexpr Color buttonFace{0.25f, 0.25f, 0.25f, 0.9f};

/// One thing that the pass drew, in the order of drawing.
struct Drawn {
    enum class Kind { Label, Button, Texture } kind;
    std::size_t index;  ///< Into the labels, or the textures.
};

struct State {
    Color color = colors::white;
    Color contentColor = colors::white;
    Mat4 matrix{1};
    int depth = 0;
    std::vector<DrawnLabel> labels;
    std::vector<DrawnTexture> textures;
    std::vector<Drawn> order;
    // Left alone by beginPass, so a click queued ahead of a pass reaches the buttons of that pass.
    std::optional<Vec2> click;

    void addLabel(Drawn::Kind kind, const Rect& rect, std::string_view text) {
        // Taken before the push, so it is the place the new label gets: with two labels stored,
        // the index is 2.
        order.push_back({kind, labels.size()});
        labels.push_back({rect, std::string(text), color, matrix});
    }
};

State& state() {
    static base::Immortal<State> instance;
    return *instance;
}

}  // namespace

Color color() { return state().color; }
void setColor(const Color& color) { state().color = color; }
const Mat4& matrix() { return state().matrix; }
void setMatrix(const Mat4& matrix) { state().matrix = matrix; }

Color contentColor() { return state().contentColor; }
void setContentColor(const Color& color) { state().contentColor = color; }

void scaleAroundPivot(const Vec2& scale, const Vec2& pivot) {
    Mat4& m = state().matrix;
    // Reads from right to left: the existing matrix acts first, then the pivot moves to the
    // origin, the scale applies and the pivot moves back. A scale of 2 about x = 10 sends 15 to
    // (15 - 10) * 2 + 10 = 20 and leaves 10 in place.
    m = glm::translate(Mat4(1), Vec3(pivot, 0)) * glm::scale(Mat4(1), Vec3(scale, 1)) *
        glm::translate(Mat4(1), Vec3(-pivot, 0)) * m;
}

void rotateAroundPivot(float degrees, const Vec2& pivot) {
    Mat4& m = state().matrix;
    // With y down, a positive angle about +z turns clockwise on screen.
    m = glm::translate(Mat4(1), Vec3(pivot, 0)) * glm::rotate(Mat4(1), glm::radians(degrees), Vec3(0, 0, 1)) *
        glm::translate(Mat4(1), Vec3(-pivot, 0)) * m;
}

void drawTexture(const Rect& rect, const Ref<gfx::Texture>& texture) {
    State& current = state();
    current.order.push_back({Drawn::Kind::Texture, current.textures.size()});
    current.textures.push_back({rect, texture, current.color, current.matrix});
}

bool button(const Rect& rect, std::string_view text) {
    State& current = state();
    current.addLabel(Drawn::Kind::Button, rect, text);
    if (!current.click) return false;
    // The click is in screen pixels and the rect in GUI units, so the click goes back through the
    // matrix. Under a scale of 2, a click at (40, 20) is tested as (20, 10).
    const Vec4 local = glm::inverse(current.matrix) * Vec4(*current.click, 0, 1);
    if (!rect.contains(Vec2(local))) return false;
    // Where two buttons overlap, the one called first takes the click and the other returns false.
    current.click.reset();
    return true;
}

// Holds a single point; a second click replaces one not yet spent.
void click(const Vec2& point) { state().click = point; }

void label(const Rect& rect, std::string_view text) { state().addLabel(Drawn::Kind::Label, rect, text); }

void beginVertical() { ++state().depth; }

void endVertical() {
    // Tested before the decrement, so that the depth never drops below 0.
    if (state().depth == 0) throw base::InvalidOperationError("A layout group ended that never began");
    --state().depth;
}

int layoutDepth() { return state().depth; }
const std::vector<DrawnLabel>& drawnLabels() { return state().labels; }
const std::vector<DrawnTexture>& drawnTextures() { return state().textures; }

void beginPass() {
    State& current = state();
    current.color = colors::white;
    current.contentColor = colors::white;
    current.matrix = Mat4(1);
    current.depth = 0;
    current.labels.clear();
    current.textures.clear();
    current.order.clear();
}

void endPass() {
    const State& current = state();
    if (current.order.empty()) return;
    GlyphAtlas* const glyphs = guiGlyphs();
    // Without an atlas nothing is painted, though the records stay readable.
    if (!glyphs) return;
    const Ref<gfx::RenderTarget> screen = gfx::screenTarget();
    Painter painter(*glyphs, screen, screen->size());
    for (const Drawn& drawn : current.order) {
        if (drawn.kind == Drawn::Kind::Texture) {
            const DrawnTexture& picture = current.textures[drawn.index];
            if (!picture.texture) continue;
            // Draws what was gathered so far, so that the picture goes above it and later entries
            // go above the picture.
            painter.draw();
            painter.place(picture.matrix);
            painter.picture(picture.rect, picture.color);
            painter.draw(picture.texture);
            continue;
        }
        const DrawnLabel& label = current.labels[drawn.index];
        painter.place(label.matrix);
        if (drawn.kind == Drawn::Kind::Label) {
            painter.text(label.text, label.rect, fontSize, Align::Left, label.color);
        } else {
            painter.fill(label.rect, buttonFace * label.color);
            // Centres one line, taken as 14 * 1.25 = 17.5 units high. In a button at y = 10 with
            // height 30, the title starts at 10 + (30 - 17.5) / 2 = 16.25.
            const Rect title{label.rect.x, label.rect.y + (label.rect.height - fontSize * 1.25f) / 2, label.rect.width,
                             label.rect.height};
            painter.text(label.text, title, fontSize, Align::Center, label.color);
        }
    }
    // Draws what was gathered after the last picture.
    painter.draw();
}

}  // namespace host::gui

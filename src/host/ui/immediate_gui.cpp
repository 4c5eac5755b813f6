#include "host/ui/immediate_gui.h"

#include <optional>

#include <glm/gtc/matrix_transform.hpp>

#include "base/error.h"
#include "base/immortal.h"

namespace host::gui {
namespace {

struct State {
    Color color = colors::white;
    Color contentColor = colors::white;
    Mat4 matrix{1};
    int depth = 0;
    std::vector<DrawnLabel> labels;
    std::vector<DrawnTexture> textures;
    std::optional<Vec2> click;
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
    state().textures.push_back({rect, texture, state().color, state().matrix});
}

bool button(const Rect& rect, std::string_view text) {
    State& current = state();
    current.labels.push_back({rect, std::string(text), current.color, current.matrix});
    if (!current.click) return false;
    const Vec4 local = glm::inverse(current.matrix) * Vec4(*current.click, 0, 1);
    if (!rect.contains(Vec2(local))) return false;
    current.click.reset();
    return true;
}

void click(const Vec2& point) { state().click = point; }

void label(const Rect& rect, std::string_view text) {
    state().labels.push_back({rect, std::string(text), state().color, state().matrix});
}

void beginVertical() { ++state().depth; }

void endVertical() {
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
}

}  // namespace host::gui

#include "host/ui/immediate_gui.h"

#include "base/error.h"
#include "base/immortal.h"

namespace host::gui {
namespace {

struct State {
    Color color = colors::white;
    Mat4 matrix{1};
    int depth = 0;
    std::vector<DrawnLabel> labels;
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

void beginPass() {
    State& current = state();
    current.color = colors::white;
    current.matrix = Mat4(1);
    current.depth = 0;
    current.labels.clear();
}

}  // namespace host::gui

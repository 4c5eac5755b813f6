/*
 * Draws a straight line by stretching and turning a single white texel through the GUI matrix.
 * Every overload ends in the four-argument one, the place where the GUI state is changed and put
 * back. The texel is white so that the GUI colour alone decides the line's colour.
 */
#include "extras/debug/drawing.h"

#include <algorithm>
#include <cmath>

#include "base/immortal.h"
#include "host/gfx/texture.h"
#include "host/ui/immediate_gui.h"

namespace ovix::extras::Drawing {
namespace {

/// White, 1 x 1; made again if the engine destroyed it.
const host::Ref<host::gfx::Texture>& lineTex() {
    static base::Immortal<host::Ref<host::gfx::Texture>> texture;
    if (!*texture) {
        const auto made = host::makeAsset<host::gfx::PixelTexture>(1, 1);
        made->setTexel(0, 0, host::colors::white);
        made->apply();
        made->setName("line texture");
        *texture = made;
    }
    return *texture;
}

}  // namespace

void DrawLine(const host::Vec2& pointA, const host::Vec2& pointB, const host::Color& color, float width) {
    const host::Mat4 matrix = host::gui::matrix();  // NOLINT(performance-unnecessary-copy-initialization): restored
    const host::Color savedColor = host::gui::color();
    const host::Ref<host::gfx::Texture>& texture = lineTex();
    host::gui::setColor(color);
    // The arc cosine gives 0 to 180 degrees without a side, so the sign comes from comparing the
    // two y values. From (10, 10) to (13, 6) the length is 5 and 3 / 5 gives about 53.13, used as
    // -53.13 because B lies higher. The clamp keeps a ratio rounded just past 1 from giving NaN,
    // and equal points skip the division by zero.
    const host::Vec2 along = pointB - pointA;
    const float length = glm::length(along);
    const float angle = length > 0 ? glm::degrees(std::acos(std::clamp(along.x / length, -1.0f, 1.0f))) : 0.0f;
    // The pivot is the middle of the texel's left edge, so the width spreads evenly to both sides.
    host::gui::scaleAroundPivot({length, width}, {pointA.x, pointA.y + 0.5f});
    host::gui::rotateAroundPivot(pointA.y > pointB.y ? -angle : angle, pointA);
    host::gui::drawTexture({pointA.x, pointA.y, 1, 1}, texture);
    host::gui::setMatrix(matrix);
    host::gui::setColor(savedColor);
}

void DrawLine(const host::Vec2& a, const host::Vec2& b) { DrawLine(a, b, host::gui::contentColor(), 1); }
void DrawLine(const host::Vec2& a, const host::Vec2& b, const host::Color& color) { DrawLine(a, b, color, 1); }
void DrawLine(const host::Vec2& a, const host::Vec2& b, float width) {
    DrawLine(a, b, host::gui::contentColor(), width);
}

void DrawLine(const host::Rect& rect) { DrawLine(rect, host::gui::contentColor(), 1); }
void DrawLine(const host::Rect& rect, const host::Color& color) { DrawLine(rect, color, 1); }
void DrawLine(const host::Rect& rect, float width) { DrawLine(rect, host::gui::contentColor(), width); }
void DrawLine(const host::Rect& rect, const host::Color& color, float width) {
    DrawLine(rect.min(), rect.max(), color, width);
}

}  // namespace ovix::extras::Drawing

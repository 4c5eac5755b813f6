#pragma once

#include <string>
#include <vector>

#include "host/gfx/texture.h"
#include "host/math/color.h"
#include "host/math/geometry.h"

/// The engine's immediate-mode GUI, for diagnostic overlays that behaviours draw in `onImmediateGui`. What a pass drew
/// goes over the screen once the pass ends, in the order of drawing, above the retained GUI; it is kept until the
/// next pass, for tests. The colour, the matrix and the layout start afresh with each pass. Main thread.
namespace host::gui {

struct DrawnLabel {
    Rect rect;  ///< In GUI units, before the matrix.
    std::string text;
    Color color;
    Mat4 matrix;
};

struct DrawnTexture {
    Rect rect;  ///< In GUI units, before the matrix.
    Ref<gfx::Texture> texture;
    Color color;
    Mat4 matrix;
};

/// The tint of what is drawn next; white at the start of a pass.
Color color();
void setColor(const Color& color);
/// Maps GUI units to screen pixels; identity at the start of a pass.
const Mat4& matrix();
void setMatrix(const Mat4& matrix);
/// The tint of text and content alone; white at the start of a pass.
Color contentColor();
void setContentColor(const Color& color);
/// Both act on the matrix, about a point in GUI units (y down); the angle is in degrees, clockwise on screen.
void scaleAroundPivot(const Vec2& scale, const Vec2& pivot);
void rotateAroundPivot(float degrees, const Vec2& pivot);

/// Stretches the whole texture over the rect, tinted by the colour.
void drawTexture(const Rect& rect, const Ref<gfx::Texture>& texture);
/// Draws a button, a grey face tinted by the colour under its title; true when a click that `click` queued falls inside
/// it, which the click then spends.
bool button(const Rect& rect, std::string_view text);
/// A press at a point in screen pixels (y down), for the next button that it falls in during the coming pass.
void click(const Vec2& point);

/// Text from the top left of the rect, wrapped to its width, in the colour.
void label(const Rect& rect, std::string_view text);
/// Brackets of a vertical layout group. An end without a begin throws InvalidOperationError.
void beginVertical();
void endVertical();
int layoutDepth();

/// What the current or last pass drew; buttons show among the labels.
const std::vector<DrawnLabel>& drawnLabels();
const std::vector<DrawnTexture>& drawnTextures();
/// The frame loop calls these around the behaviours' GUI hooks; the end draws the pass over the screen.
void beginPass();
void endPass();

}  // namespace host::gui

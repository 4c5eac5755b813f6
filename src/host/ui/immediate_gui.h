#pragma once

#include <string>
#include <vector>

#include "host/math/color.h"
#include "host/math/geometry.h"

/// The engine's immediate-mode GUI, for diagnostic overlays that behaviours draw in `onImmediateGui`. It keeps what a
/// pass drew, for tests and for whoever puts it on screen; the colour, the matrix and the layout start afresh with
/// each pass. Main thread.
namespace host::gui {

struct DrawnLabel {
    Rect rect;  ///< In GUI units, before the matrix.
    std::string text;
    Color color;
    Mat4 matrix;
};

/// The tint of what is drawn next; white at the start of a pass.
Color color();
void setColor(const Color& color);
/// Maps GUI units to screen pixels; identity at the start of a pass.
const Mat4& matrix();
void setMatrix(const Mat4& matrix);

void label(const Rect& rect, std::string_view text);
/// Brackets of a vertical layout group. An end without a begin throws InvalidOperationError.
void beginVertical();
void endVertical();
int layoutDepth();

/// What the current or last pass drew.
const std::vector<DrawnLabel>& drawnLabels();
/// The frame loop calls it before the behaviours' GUI hooks.
void beginPass();

}  // namespace host::gui

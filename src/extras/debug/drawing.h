#pragma once

#include "host/math/color.h"
#include "host/math/geometry.h"

// Line drawing for the immediate-mode GUI, for diagnostic overlays. Inside a GUI pass only; main thread.
namespace ovix::extras::Drawing {

/// A line of `width` GUI units from A to B (y down). It leaves the GUI's matrix and colour as it found them.
void DrawLine(const host::Vec2& pointA, const host::Vec2& pointB, const host::Color& color, float width);
/// These take the GUI's content colour and a width of 1 where they leave them out.
void DrawLine(const host::Vec2& pointA, const host::Vec2& pointB);
void DrawLine(const host::Vec2& pointA, const host::Vec2& pointB, const host::Color& color);
void DrawLine(const host::Vec2& pointA, const host::Vec2& pointB, float width);
/// From the rectangle's corner (x, y) to (x + width, y + height).
void DrawLine(const host::Rect& rect);
void DrawLine(const host::Rect& rect, const host::Color& color);
void DrawLine(const host::Rect& rect, float width);
void DrawLine(const host::Rect& rect, const host::Color& color, float width);

}  // namespace ovix::extras::Drawing

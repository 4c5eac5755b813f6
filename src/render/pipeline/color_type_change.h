#pragma once

#include "host/math/color.h"

namespace ovix::render {

/// Conversions between RGB, HCV (hue, chroma, value) and HSV, each held in a colour's r, g and b with an alpha of 1.
/// Hue runs from 0 to 1: red is 0, green 1/3 and blue 2/3.
class ColorTypeChange {
public:
    /// Keeps greys and black from dividing by zero.
    static constexpr float Epsilon = 1e-9f;

    static host::Color RGBtoHCV(const host::Color& c);
    static host::Color HUEtoRGB(float H);
    static host::Color RGBtoHSV(const host::Color& c);
    static host::Color HSVtoRGB(const host::Color& hsv);
    /// Luma: how bright the colour looks, 1 for white.
    static float GetColorValue_Simple(const host::Color& c);
};

}  // namespace ovix::render

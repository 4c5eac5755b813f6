/*
 * Converts colours by plain arithmetic: RGB reaches HSV by way of HCV, and HSV returns to RGB by
 * way of the pure hue's colour.
 */
#include "render/pipeline/color_type_change.h"

#include <algorithm>

namespace ovix::render {

using host::clamp01;
using host::Color;
using host::Vec4;

Color ColorTypeChange::RGBtoHCV(const Color& c) {
    // Two comparisons bring the largest channel to x, and the hue at which its sector starts to z.
    const Vec4 p = c.g < c.b ? Vec4(c.b, c.g, -1, 2.0f / 3) : Vec4(c.g, c.b, 0, -1.0f / 3);
    const Vec4 q = c.r < p.x ? Vec4(p.x, p.y, p.w, c.r) : Vec4(c.r, p.y, p.z, p.x);
    const float chroma = q.x - std::min(q.w, q.y);
    // The absolute value brings hues just below red back into 0 to 1: (1, 0, 0.5) gives |0.5/6 -
    // 1|, about 0.917.
    return {std::abs((q.w - q.y) / (6 * chroma + Epsilon) + q.z), chroma, q.x};
}

Color ColorTypeChange::HUEtoRGB(float H) {
    return {clamp01(std::abs(6 * H - 3) - 1), clamp01(2 - std::abs(6 * H - 2)), clamp01(2 - std::abs(6 * H - 4))};
}

Color ColorTypeChange::RGBtoHSV(const Color& c) {
    const Color hcv = RGBtoHCV(c);
    return {hcv.r, hcv.g / (hcv.b + Epsilon), hcv.b};
}

Color ColorTypeChange::HSVtoRGB(const Color& hsv) {
    const host::Vec3 hue = HUEtoRGB(hsv.r).toVec4();
    // Saturation pulls the pure hue towards white before value darkens it, so at saturation 0 the
    // hue makes no difference.
    return Color(Vec4(((hue - 1.0f) * hsv.g + 1.0f) * hsv.b, 1));
}

float ColorTypeChange::GetColorValue_Simple(const Color& c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

}  // namespace ovix::render

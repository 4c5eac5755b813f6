#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/math/vector.h"

namespace host {

/// Components are nominally 0 to 1 and may exceed that. No colour space is implied.
struct Color {
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r, float g, float b, float a = 1) : r(r), g(g), b(b), a(a) {}
    constexpr explicit Color(const Vec4& v) : Color(v.x, v.y, v.z, v.w) {}
    constexpr Vec4 toVec4() const { return {r, g, b, a}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
    friend Color operator+(const Color& x, const Color& y) { return Color(x.toVec4() + y.toVec4()); }
    friend Color operator-(const Color& x, const Color& y) { return Color(x.toVec4() - y.toVec4()); }
    friend Color operator*(const Color& x, const Color& y) { return Color(x.toVec4() * y.toVec4()); }
    friend Color operator*(const Color& x, float factor) { return Color(x.toVec4() * factor); }
    friend Color operator*(float factor, const Color& x) { return x * factor; }

    /// "RGBA(1.000, 0.000, 0.000, 1.000)"
    std::string toText() const;
    /// "RRGGBBAA", clamped and rounded to nearest.
    std::string toHex() const;
    /// "#" with 3, 4, 6 or 8 hex digits, or one of the basic HTML colour names. Alpha is 1 when left out.
    static std::optional<Color> parseHtml(std::string_view text);

    static void describe(base::TypeBuilder<Color>& type);
};

inline bool same(const Color& a, const Color& b) { return same(a.toVec4(), b.toVec4()); }

namespace colors {
inline constexpr Color clear{0, 0, 0, 0};
inline constexpr Color black{0, 0, 0};
inline constexpr Color gray{0.5f, 0.5f, 0.5f};
inline constexpr Color white{1, 1, 1};
inline constexpr Color red{1, 0, 0};
inline constexpr Color green{0, 1, 0};
inline constexpr Color blue{0, 0, 1};
inline constexpr Color yellow{1, 1, 0};
inline constexpr Color cyan{0, 1, 1};
inline constexpr Color magenta{1, 0, 1};
}  // namespace colors

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    /// Clamped and rounded to nearest.
    static Color32 from(const Color& color);
    Color toColor() const;
    friend bool operator==(const Color32&, const Color32&) = default;

    static void describe(base::TypeBuilder<Color32>& type);
};

}  // namespace host

/*
 * Converts colours between float components, bytes and text. A colour name is first exchanged for
 * its hex code and then parsed like typed digits. Hex output and Color32 share one rounding step,
 * so they agree on every channel.
 */
#include "host/math/color.h"

#include "base/bytes.h"
#include "base/format.h"
#include "base/text.h"

namespace host {
namespace {

constexpr std::pair<std::string_view, std::string_view> htmlColors[] = {
    {"aqua", "#00ffff"},   {"black", "#000000"},  {"blue", "#0000ff"},  {"cyan", "#00ffff"},   {"fuchsia", "#ff00ff"},
    {"gray", "#808080"},   {"green", "#008000"},  {"grey", "#808080"},  {"lime", "#00ff00"},   {"magenta", "#ff00ff"},
    {"maroon", "#800000"}, {"navy", "#000080"},   {"olive", "#808000"}, {"orange", "#ffa500"}, {"purple", "#800080"},
    {"red", "#ff0000"},    {"silver", "#c0c0c0"}, {"teal", "#008080"},  {"white", "#ffffff"},  {"yellow", "#ffff00"},
};

std::optional<Color> fromHexDigits(std::string_view digits) {
    if (digits.find_first_not_of("0123456789abcdefABCDEF") != digits.npos) return std::nullopt;
    std::string full;
    // Short forms double each digit: "f80" becomes "ff8800", then "ff8800ff" with the alpha added
    // below. Other lengths, such as 0, 5 or 7, never reach eight digits and are refused.
    for (const char digit : digits) full.append(digits.size() <= 4 ? 2 : 1, digit);
    if (full.size() == 6) full += "ff";
    if (full.size() != 8) return std::nullopt;
    const base::Bytes bytes = base::fromHex(full);
    const auto channel = [&](int index) { return std::to_integer<std::uint8_t>(bytes[index]); };
    return Color32{channel(0), channel(1), channel(2), channel(3)}.toColor();
}

// 0.5 gives 127.5, which rounds to 128; 1.2 gives 306, which is held to 255.
std::uint8_t toByte(float component) { return base::saturate<std::uint8_t>(std::round(component * 255)); }

}  // namespace

std::string Color::toText() const { return "RGBA" + host::toText(toVec4(), 3); }

std::string Color::toHex() const {
    return base::format("{0:X2}{1:X2}{2:X2}{3:X2}", toByte(r), toByte(g), toByte(b), toByte(a));
}

std::optional<Color> Color::parseHtml(std::string_view text) {
    for (const auto& [name, code] : htmlColors)
        if (base::equalsIgnoringCase(text, name)) text = code;
    return text.starts_with('#') ? fromHexDigits(text.substr(1)) : std::nullopt;
}

Color32 Color32::from(const Color& color) {
    return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

Color Color32::toColor() const { return Color(Vec4(r, g, b, a) / 255.0f); }

}  // namespace host

/*
 * Makes the dither texture in memory, loads the two noise textures and hands each out by type. The
 * three references are static, so one Init fills them for every user and Release empties them for
 * all. The cartoon grid also goes to the shaders as a global float array with its width beside it.
 */
#include "render/pipeline/jitter_map_helper.h"

#include <array>
#include <vector>

#include "base/number.h"
#include "host/assets/asset_folder.h"
#include "host/gfx/shader_values.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId cartoonGridMap{"KVP_CartoonGridMap"};
    host::gfx::PropertyId cartoonGridMapWidth{"KVP_CartoonGridMap_Width"};
};

// The ids are made on the first call rather than during static initialisation.
const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

host::Ref<host::gfx::PixelTexture> JitterMapHelper::m_pJitterMap_1;
host::Ref<host::gfx::Texture> JitterMapHelper::m_pJitterMap_WhiteNoise;
host::Ref<host::gfx::Texture> JitterMapHelper::m_pJitterMap_CartoonGrid;

JitterMapHelper& JitterMapHelper::Instance() {
    static JitterMapHelper m_pInstance;
    return m_pInstance;
}

void JitterMapHelper::Init() {
    Instance().GenerateDitherMap_1();
    Instance().GenerateWhiteNoiseMap();
    Instance().GenerateCartoonGridMap();
}

void JitterMapHelper::Release() {
    m_pJitterMap_1 = nullptr;
    m_pJitterMap_WhiteNoise = nullptr;
    m_pJitterMap_CartoonGrid = nullptr;
}

void JitterMapHelper::GenerateDitherMap_1() {
    // The 4 x 4 ordered-dither indices b as 16b - 1, with 0 kept; bottom row first.
    static constexpr std::array<std::uint8_t, 16> values{0,  127, 31, 159, 191, 63,  223, 95,
                                                         47, 175, 15, 143, 239, 111, 207, 79};
    auto texture = host::makeAsset<host::gfx::PixelTexture>(4, 4, host::gfx::PixelFormat::Alpha8);
    // Point filtering keeps neighbouring thresholds from blending into values that are not in the
    // table.
    texture->filter = host::gfx::Filter::Point;
    std::array<host::Color32, 16> texels;
    for (std::size_t i = 0; i < values.size(); ++i) texels[i] = {values[i], values[i], values[i], values[i]};
    texture->setTexels(texels);
    texture->apply();
    m_pJitterMap_1 = texture;
}

void JitterMapHelper::GenerateWhiteNoiseMap() {
    m_pJitterMap_WhiteNoise = host::builtinResources().load<host::gfx::Texture>("NoiseTexture/WhiteNoise");
}

void JitterMapHelper::GenerateCartoonGridMap() {
    m_pJitterMap_CartoonGrid = host::builtinResources().load<host::gfx::Texture>("NoiseTexture/CartoonGrid");
    const auto grid = m_pJitterMap_CartoonGrid.as<host::gfx::PixelTexture>();
    // Missing, or not a texture whose texels can be read: the globals then keep what they held
    // before.
    if (!grid) return;
    // Taken as square, and indexed x·w + y.
    const int w = grid->width();
    std::vector<float> red(static_cast<std::size_t>(w) * w);
    // With w = 4, texel (1, 2) lands at 1 * 4 + 2 = 6, so a shader has to index by column first.
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < w; ++y) red[static_cast<std::size_t>(x) * w + y] = grid->texel(x, y).r;
    host::gfx::globals().setFloats(uniforms().cartoonGridMap, red);
    host::gfx::globals().setInt(uniforms().cartoonGridMapWidth, w);
}

host::Ref<host::gfx::Texture> JitterMapHelper::JitterMap(JitterType nType) const {
    switch (nType) {
        case JitterType::Normal_1: return m_pJitterMap_1;
        case JitterType::CartoonGrid: return m_pJitterMap_CartoonGrid;
        // White noise also serves a value outside the enum.
        default: return m_pJitterMap_WhiteNoise;
    }
}

host::Color32 JitterMapHelper::GetDitherColor(float value) {
    // A value of 16 gives 255. The mask keeps the low byte alone, so 32 gives 510 and then 254.
    const auto byte = static_cast<std::uint8_t>(base::saturate<std::int64_t>(value * 0.0625f * 255) & 0xff);
    return {byte, byte, byte, byte};
}

}  // namespace ovix::render

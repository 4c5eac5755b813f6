#pragma once

#include "host/gfx/texture.h"
#include "host/math/color.h"

namespace ovix::render {

/// The dither texture and the two noise textures that shaders sample. Main thread.
class JitterMapHelper {
public:
    enum class JitterType { Normal_1 = 0, WhiteNoise = 1, CartoonGrid = 2 };

    static JitterMapHelper& Instance();

    /// Makes the dither texture and loads the two noise textures from the built-in resources.
    void Init();
    /// Lets go of the three textures.
    void Release();

    void GenerateDitherMap_1();
    void GenerateWhiteNoiseMap();
    /// Also sends the grid's red channel as "KVP_CartoonGridMap", when the texture is there.
    void GenerateCartoonGridMap();

    /// The dither texture, the white noise or the cartoon grid; null while missing.
    host::Ref<host::gfx::Texture> JitterMap(JitterType nType) const;
    /// All four channels hold value / 16, in bytes.
    static host::Color32 GetDitherColor(float value);

    static host::Ref<host::gfx::PixelTexture> m_pJitterMap_1;
    static host::Ref<host::gfx::Texture> m_pJitterMap_WhiteNoise;
    static host::Ref<host::gfx::Texture> m_pJitterMap_CartoonGrid;
};

}  // namespace ovix::render

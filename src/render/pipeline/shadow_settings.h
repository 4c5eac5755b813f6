#pragma once

#include "base/object.h"
#include "host/gfx/texture.h"
#include "host/math/vector.h"

namespace ovix::render {

/// How the pipeline's two shadow atlases are drawn and filtered. A block of the pipeline settings, stored with the
/// asset; main thread.
class ShadowSettings : public base::Object {
public:
    /// Pixels.
    enum class TextureSize { _256 = 256, _512 = 512, _1024 = 1024, _2048 = 2048, _4096 = 4096, _8192 = 8192 };
    enum class SoftShadowLevel { Off = 0, Lv1 = 1, Lv2 = 2 };

    float m_fMaxDistance = 100;  ///< World units; culling takes the smaller of this and the camera's far plane.
    host::gfx::Filter m_nFilterMode = host::gfx::Filter::Bilinear;
    TextureSize m_AtlasSize = TextureSize::_1024;             ///< Width of the directional atlas.
    TextureSize m_AtlasSize_Additional = TextureSize::_1024;  ///< Width of the spot and point atlas.
    SoftShadowLevel m_nSoftShadowLevel = SoftShadowLevel::Off;
    float m_SoftShadowRange = 10;   ///< Filter radius while a soft level is on.
    float m_ShadowJitterRange = 3;  ///< Filter radius while soft shadows are off.
    int m_nCascadeCount = 1;        ///< Per directional light; used clamped to 1 to 4.
    host::Vec3 m_vecCascadeRatios{0.1f, 0.2f, 0.2f};

    void ChangeSoftShadowLevel(SoftShadowLevel nLevel);
    /// Sends the level to the shaders at once, as a float and two keywords.
    void SoftShadowLevelToShader() const;

    /// `m_nCascadeCount` as the atlases use it.
    int cascadeCount() const;

    static void describe(base::TypeBuilder<ShadowSettings>& type);
};
void describe(base::TypeBuilder<ShadowSettings::TextureSize>& type);
void describe(base::TypeBuilder<ShadowSettings::SoftShadowLevel>& type);

}  // namespace ovix::render

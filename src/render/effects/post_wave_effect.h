#pragma once

#include <string>

#include "host/math/vector.h"
#include "render/effects/pass_through_effect.h"

namespace ovix::render {

class PostWaveEffect final : public PassThroughEffect<PostWaveEffect, VelmirEffects::EffectType::PostWaveEffect> {
public:
    std::string m_strName;

    static constexpr auto fields() { return std::tuple{&PostWaveEffect::m_strName}; }

    /// Starts a wave at a world position with these settings.
    static void DoWave(PostWaveEffect& /*pPostWaveEffect*/, const host::Vec3& /*vecCenterPos*/) { ++count(); }
    /// Advances every running wave.
    static void RunWave(float /*fDeltaTime*/) {}
    static void ClearAllWaves() { count() = 0; }
    static int WaveCount() { return count(); }

private:
    static int& count() {
        static int waves = 0;
        return waves;
    }
};

}  // namespace ovix::render

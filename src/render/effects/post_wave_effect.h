#pragma once

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "host/math/color.h"
#include "host/math/vector.h"
#include "host/physics/queries.h"
#include "render/effects/velmir_effects.h"
#include "render/scene/show_vanish_obj.h"

namespace ovix::render {

/// Rings that spread over the screen from world positions. Every running wave lives in one list shared by the
/// process, with its own copy of the settings it started with; as it spreads it starts the show animation of the
/// objects it sweeps over. In the post chain it follows global illumination, run on the manager's running settings.
/// Main thread.
class PostWaveEffect final : public MaterialEffect<PostWaveEffect> {
public:
    /// The stored parameters, by name.
    static void describe(base::TypeBuilder<PostWaveEffect>& type);

    /// One running wave.
    struct WaveData {
        host::Vec3 m_vecCenterPos{0, 0, 0};
        host::Color m_Color = host::colors::white;
        float m_fWaveRadius = 0;
        float m_fTime = 0;  ///< Seconds since it started.
        float m_fSpeed = 1;
        float m_fFadeInDis = 0.2f;
        float m_fKeepTime = 10;
        float m_fFadeOutTime = 1;
        float m_fInterThinkness = 1;
        float m_fOuterThinkness = 0.2f;
        float m_fAlpha = 0;  ///< Current strength.
        host::physics::LayerMask m_nWaveTestLayerMask = 0;
        /// The objects this wave has already started; a destroyed one is skipped, and counts as started.
        std::unordered_set<host::Ref<ShowVanishObj>> m_ShowVanishObjMap;
    };

    PostWaveEffect() : MaterialEffect(EffectType::PostWaveEffect) {}

    std::string m_strName;  ///< The template name that the manager looks up.
    host::Color m_Color = host::colors::white;
    float m_fSpeed = 1;  ///< Radius growth per second.
    float m_fFadeInDis = 0.2f;
    float m_fKeepTime = 10;    ///< Seconds at full strength.
    float m_fFadeOutTime = 1;  ///< Seconds of fading after that.
    float m_fInterThinkness = 1;
    float m_fOuterThinkness = 0.2f;
    host::physics::LayerMask m_nWaveTestLayerMask = 0;  ///< Layers whose objects a wave starts; none by default.

    /// Every running wave, in start order.
    static std::vector<std::unique_ptr<WaveData>>& m_WaveDataList();
    /// Starts a wave at a world position with these settings.
    static void DoWave(const PostWaveEffect& pPostWaveEffect, const host::Vec3& vecCenterPos);
    /// Advances every wave and drops those that have ended; the effects manager calls it once a frame.
    static void RunWave(float fDeltaTime);
    /// False once the wave has ended.
    static bool RunWave(WaveData& pWaveData, float fDeltaTime);
    static void ClearAllWaves();
    static int WaveCount() { return static_cast<int>(m_WaveDataList().size()); }

    /// The name, colour and timings back to their defaults; the layer mask stays.
    void InitValue();

    /// Runs while the current manager exists and any wave does; its own active flag is not read.
    bool IsNeedRun() override;

    static constexpr bool carriesActiveFlag = false;
    static constexpr const char* shaderName = "Hidden/KVP/PostWaveEffect";
    static constexpr const char* sampleName = "PostWave";
    static constexpr const char* targetName = "PostWave_Main";
    static std::uint32_t pipelineSwitch() { return 1; }
    static constexpr auto fields() {
        using P = PostWaveEffect;
        return std::tuple{&P::m_strName,         &P::m_Color,           &P::m_fSpeed,
                          &P::m_fFadeInDis,      &P::m_fKeepTime,       &P::m_fFadeOutTime,
                          &P::m_fInterThinkness, &P::m_fOuterThinkness, &P::m_nWaveTestLayerMask};
    }
    /// As every effect blends, except that the name and the layers stay those of `from`.
    void lerpFields(const PostWaveEffect& from, const PostWaveEffect& to, float t);
    /// Every value goes per wave.
    void writeValues(host::gfx::Material& /*material*/) {}
    void render(const host::Ref<host::gfx::RenderTarget>& source, const host::Ref<host::gfx::RenderTarget>& output,
                KorvaneAdditionalCameraData& pCameraData, host::gfx::CommandBuffer& pCommandBuffer);

private:
    std::vector<host::Ref<host::gfx::RenderTarget>> m_WaveTargets;  ///< Slot 0 is the source; only within a run.
};

}  // namespace ovix::render

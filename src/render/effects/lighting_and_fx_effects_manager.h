#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/scene/behaviour.h"
#include "host/scene/transform.h"

// What the pipeline core asks of the effects manager and its profiles. The screen effects fill these classes out.
namespace ovix::render {

class BasicEffectsData;
class PostProcessData;

/// The anti-aliasing settings that the manager runs.
class AntiAliasing {
public:
    enum class FXAAQuality { OFF = 0, Low = 1, Medium = 2, High = 3 };
    enum class TAAQuality { OFF = 0, Low = 1, High = 2 };

    std::string m_strName;
    FXAAQuality m_nFXAAQuality = FXAAQuality::OFF;
    TAAQuality m_nTAAQuality = TAAQuality::OFF;
};

/// A named post profile; the name is its object's.
class PostProcess final : public host::Behaviour {
public:
    std::shared_ptr<PostProcessData> m_pPostProcessData;

    static void describe(base::TypeBuilder<PostProcess>& type);
};

/// A named basic-effects profile; the name is its object's.
class BasicEffects final : public host::Behaviour {
public:
    std::shared_ptr<BasicEffectsData> m_pBasicEffectsData;

    static void describe(base::TypeBuilder<BasicEffects>& type);
};

/// Holds the scene's named profiles and the running ones; the current manager is
/// `KorvanePipelineAsset::CurrentLightingAndFXEffectsManager`. Main thread.
class LightingAndFXEffectsManager final : public host::Behaviour {
public:
    enum class FlashingStateEnum { NotRun = 0, FadeIn = 1, Keep = 2, FadeOut = 3 };
    enum class PostWaveStateEnum { Begin = 0, WaitForNext = 1, Stop = 2 };

    /// One named flashing sequence: a fade to named profiles, a hold, a fade back, and post waves along the way.
    struct FlashingData {
        std::string m_strName;
        float m_fFadeInTime = 0.1f;  ///< Seconds.
        float m_fKeepTime = 1;
        float m_fFadeOutTime = 0.1f;
        std::string m_strBasicEffectName;     ///< Empty for none.
        std::string m_strPostProcessName;     ///< Empty for none.
        std::string m_strPostWaveEffectName;  ///< Empty for none.
        std::int32_t m_nPostWaveCount = 1;
        float m_fPostWaveStartTime = 0;
        float m_fPostWaveSpaceTime = 1;
        std::shared_ptr<BasicEffectsData> m_pBasicEffectsData;  ///< Resolved when the sequence starts.
        std::shared_ptr<PostProcessData> m_pPostProcessData;
        float m_fRuntimeKeepTime = 0;  ///< Kept for callers; the sequence itself uses `m_fKeepTime`.
        host::Ref<host::Transform> m_pWavePos;

        const std::shared_ptr<BasicEffectsData>& GetBasicEffects() const { return m_pBasicEffectsData; }
        void setGetBasicEffects(std::shared_ptr<BasicEffectsData> data) { m_pBasicEffectsData = std::move(data); }
        const std::shared_ptr<PostProcessData>& GetPostProcessData() const { return m_pPostProcessData; }
        void setGetPostProcessData(std::shared_ptr<PostProcessData> data) { m_pPostProcessData = std::move(data); }
        float RuntimeKeepTime() const { return m_fRuntimeKeepTime; }
        void setRuntimeKeepTime(float seconds) { m_fRuntimeKeepTime = seconds; }
        const host::Ref<host::Transform>& WavePos() const { return m_pWavePos; }
        void setWavePos(host::Ref<host::Transform> position) { m_pWavePos = std::move(position); }
    };

    std::vector<FlashingData> m_FlashingDataList;
    std::vector<host::Ref<PostProcess>> m_AllPostProcessList;
    std::vector<host::Ref<BasicEffects>> m_AllBasicEffectsList;
    host::Ref<BasicEffects> CurrentBasicEffects;
    host::Ref<PostProcess> CurrentPostProcess;
    std::string CurrentAntiAliasing;

    /// The first profile in list order whose object has that name, else null.
    host::Ref<PostProcess> GetPostProcessByName(std::string_view strName) const;
    host::Ref<BasicEffects> GetBasicEffectByName(std::string_view strName) const;

    AntiAliasing& AntiAliasing_Running() { return *m_pAntiAliasing_Running; }
    /// Null until the first update makes them.
    const std::shared_ptr<BasicEffectsData>& BasicEffects_Running() const { return m_pBasicEffects_Running; }
    const std::shared_ptr<PostProcessData>& PostEffects_Running() const { return m_pPostEffects_Running; }

    static void describe(base::TypeBuilder<LightingAndFXEffectsManager>& type);

private:
    std::shared_ptr<BasicEffectsData> m_pBasicEffects_Running;
    std::shared_ptr<PostProcessData> m_pPostEffects_Running;
    std::unique_ptr<AntiAliasing> m_pAntiAliasing_Running = std::make_unique<AntiAliasing>();
};

}  // namespace ovix::render

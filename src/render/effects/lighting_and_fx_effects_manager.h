#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "host/gfx/camera.h"
#include "host/scene/behaviour.h"
#include "host/scene/transform.h"
#include "render/effects/anti_aliasing.h"
#include "render/effects/basic_effects.h"
#include "render/effects/post_process_data.h"
#include "render/effects/post_wave_effect.h"

namespace ovix::render {

/// The scene's screen-effect state: its named profiles, anti-aliasing settings, wave templates and flashing sequences,
/// and one running copy of each kind, which every frame blends towards the current profile. The last manager to update
/// in a frame is `KorvanePipelineAsset::CurrentLightingAndFXEffectsManager` for rendering. Main thread.
class LightingAndFXEffectsManager final : public host::Behaviour {
public:
    enum class FlashingStateEnum : int { NotRun = 0, FadeIn = 1, Keep = 2, FadeOut = 3 };
    enum class PostWaveStateEnum : int { Begin = 0, WaitForNext = 1, Stop = 2 };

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
        /// Resolved when the sequence starts; shared, since a profile's data may outlive its component.
        std::shared_ptr<BasicEffectsData> m_pBasicEffectsData;
        std::shared_ptr<PostProcessData> m_pPostProcessData;
        float m_fRuntimeKeepTime = 0;  ///< Kept for callers; the sequence itself uses `m_fKeepTime`.
        host::Ref<host::Transform> m_pWavePos;

        /// The authored settings; what a start resolves is not stored.
        static void describe(base::TypeBuilder<FlashingData>& type);

        const std::shared_ptr<BasicEffectsData>& GetBasicEffects() const { return m_pBasicEffectsData; }
        void setGetBasicEffects(std::shared_ptr<BasicEffectsData> data) { m_pBasicEffectsData = std::move(data); }
        const std::shared_ptr<PostProcessData>& GetPostProcessData() const { return m_pPostProcessData; }
        void setGetPostProcessData(std::shared_ptr<PostProcessData> data) { m_pPostProcessData = std::move(data); }
        float RuntimeKeepTime() const { return m_fRuntimeKeepTime; }
        void setRuntimeKeepTime(float seconds) { m_fRuntimeKeepTime = seconds; }
        const host::Ref<host::Transform>& WavePos() const { return m_pWavePos; }
        void setWavePos(host::Ref<host::Transform> position) { m_pWavePos = std::move(position); }
    };

    LightingAndFXEffectsManager();
    ~LightingAndFXEffectsManager() override;

    /// Switches to the post profile of that name; a name that none bears changes nothing.
    void OnChangePostEffectByName(std::string_view strName);
    /// Null switches the post effects off at once. Before the first playing update nothing happens.
    void OnChangePostEffect(const host::Ref<PostProcess>& pTarget);
    void OnChangeBasicEffectByName(std::string_view strName);
    void OnChangeBasicEffect(const host::Ref<BasicEffects>& pTarget);

    /// The first profile in list order whose object has that name, else null.
    host::Ref<PostProcess> GetPostProcessByName(std::string_view strName) const;
    host::Ref<BasicEffects> GetBasicEffectByName(std::string_view strName) const;

    /// Starts the named sequence, with waves at `pWavePos` when given; ignored while one runs.
    void StartFlashing(std::string_view strName, const host::Ref<host::Transform>& pWavePos);
    void ForceStopFlashing(bool bSmooth);
    FlashingStateEnum FlashingState() const { return m_nFlashingState; }

    /// Emits one wave at `vecPos` with the settings of the named template, or the last ones when none has the name.
    void OnPostWave(std::string_view strName, const host::Vec3& vecPos);

    /// Starts a measurement of the camera's scene brightness; nothing for a missing source.
    void ComputeAverageBrightness(const host::Ref<host::gfx::RenderTarget>& source, float fBrightnessChangeSpeed,
                                  const host::Ref<host::gfx::Camera>& pCamera);
    /// The camera's smoothed brightness, 0 for a camera that was never measured.
    float GetBrightnessData(const host::Ref<host::gfx::Camera>& pCamera) const;

    AntiAliasing& AntiAliasing_Running() { return *m_pAntiAliasing_Running; }
    PostWaveEffect& PostWaveEffect_Running() { return *m_pPostWaveEffect_Running; }
    /// Null until the first playing update makes them.
    const std::shared_ptr<BasicEffectsData>& BasicEffects_Running() const { return m_pBasicEffects_Running; }
    const std::shared_ptr<PostProcessData>& PostEffects_Running() const { return m_pPostEffects_Running; }

    // Authored with the scene.
    std::vector<host::Ref<PostProcess>> m_AllPostProcessList;
    std::vector<host::Ref<BasicEffects>> m_AllBasicEffectsList;
    std::vector<std::shared_ptr<AntiAliasing>> m_AllAntiAliasingList;
    std::vector<std::shared_ptr<PostWaveEffect>> m_AllPostWaveEffectList;
    std::vector<std::shared_ptr<FlashingData>> m_FlashingDataList;
    host::Ref<BasicEffects> CurrentBasicEffects;  ///< The profile the running copy follows; authored: the start one.
    host::Ref<PostProcess> CurrentPostProcess;
    std::string CurrentAntiAliasing;  ///< Selects settings by name from the next update on.

    static void describe(base::TypeBuilder<LightingAndFXEffectsManager>& type);

private:
    void onUpdate() override;
    void onDestroy() override;
    /// Outside play it still becomes current, so that cameras render with its effects; it updates only in play.
    bool runsWhileEditing() const override { return true; }

    void DoUpdate(float dt);
    void RunBasicEffects(float dt);
    void RunPostEffects(float dt);
    void RunAntiAliasing();
    /// Advances every running post wave, those of other managers too.
    void RunPostWaveEffect(float dt);
    void RunFlashing(float dt);
    void runWaves(FlashingData& data, float dt);
    void blendFlash(FlashingData& data, float t, bool towardsFlash);
    /// The running profiles, made as the first playing update makes them.
    void makeRunningProfiles();

    std::unordered_map<host::Ref<host::gfx::Camera>, std::shared_ptr<SceneAverageBrightness>>
        m_SceneAverageBrightnessMap;
    std::shared_ptr<BasicEffectsData> m_pBasicEffects_Running;
    std::shared_ptr<PostProcessData> m_pPostEffects_Running;
    std::unique_ptr<AntiAliasing> m_pAntiAliasing_Running = std::make_unique<AntiAliasing>();
    std::unique_ptr<PostWaveEffect> m_pPostWaveEffect_Running = std::make_unique<PostWaveEffect>();
    FlashingStateEnum m_nFlashingState = FlashingStateEnum::NotRun;
    PostWaveStateEnum m_nPostWaveState = PostWaveStateEnum::Stop;
    std::shared_ptr<FlashingData> m_pRunningFlashingData;
    std::unique_ptr<PostProcessData> m_pPostProcess_ForFlashing = std::make_unique<PostProcessData>();
    std::unique_ptr<BasicEffectsData> m_pBasicEffects_ForFlashing = std::make_unique<BasicEffectsData>();
    float m_fTimeForFlashing = 0;
    float m_fPostWaveTime = 0;
    int m_nPostWaveCount = 0;
};

}  // namespace ovix::render

#include "render/effects/lighting_and_fx_effects_manager.h"

#include "../pipeline/pipeline_fixture.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {
namespace {

using host::Ref;
using State = LightingAndFXEffectsManager::FlashingStateEnum;
using FlashingData = LightingAndFXEffectsManager::FlashingData;

class EffectsManager : public PipelineTest {
protected:
    EffectsManager() { manager = host::SceneObject::create("effects")->addComponent<LightingAndFXEffectsManager>(); }

    /// A post profile whose air disturbance is on at `strength` (off when `strength` is 0).
    Ref<PostProcess> postProfile(std::string name, float strength, float switchTime = 0.5f) {
        const auto profile = host::SceneObject::create(std::move(name))->addComponent<PostProcess>();
        profile->m_pPostProcessData->m_pAirDisturbance.m_bIsActive = strength != 0;
        profile->m_pPostProcessData->m_pAirDisturbance.m_fValue = strength;
        profile->m_pPostProcessData->m_fSwitchTime = switchTime;
        manager->m_AllPostProcessList.push_back(profile);
        return profile;
    }

    FlashingData& flashing(std::string name, std::string postProfile) {
        auto data = std::make_shared<FlashingData>();
        data->m_strName = std::move(name);
        data->m_strPostProcessName = std::move(postProfile);
        manager->m_FlashingDataList.push_back(data);
        return *data;
    }

    AirDisturbanceEffect& runningAir() { return manager->PostEffects_Running()->m_pAirDisturbance; }
    void update(double seconds = 0.25) { runFrames(1, seconds); }

    Ref<LightingAndFXEffectsManager> manager;
};

TEST_F(EffectsManager, BecomesCurrentAndTakesItsStartProfileInTheFirstUpdate) {
    manager->CurrentPostProcess = postProfile("calm", 2);
    manager->OnChangePostEffect(postProfile("storm", 8));
    EXPECT_EQ(manager->PostEffects_Running(), nullptr) << "nothing runs before the first update";
    update();
    EXPECT_EQ(KorvanePipelineAsset::CurrentLightingAndFXEffectsManager(), manager);
    EXPECT_EQ(manager->CurrentPostProcess->name(), "calm");
    EXPECT_EQ(runningAir().m_fValue, 2);
}

TEST_F(EffectsManager, SwitchesAtOnceFromNoProfileBlendsBetweenTwoAndDropsAtOnceToNone) {
    const auto calm = postProfile("calm", 2);
    postProfile("storm", 8, 0.5f);
    update();
    manager->OnChangePostEffectByName("calm");
    EXPECT_EQ(runningAir().m_fValue, 2) << "from no profile the values land at once";
    manager->OnChangePostEffectByName("storm");
    update();
    EXPECT_EQ(runningAir().m_fValue, 5) << "a quarter second into a half-second blend";
    update();
    EXPECT_EQ(runningAir().m_fValue, 8);
    manager->OnChangePostEffectByName("nobody");
    EXPECT_EQ(manager->CurrentPostProcess->name(), "storm");
    manager->OnChangePostEffect(nullptr);
    EXPECT_FALSE(runningAir().m_bIsActive);
    EXPECT_EQ(runningAir().m_fValue, 0);
}

TEST_F(EffectsManager, AnUnknownAntiAliasingNameSwitchesItOffUntilAKnownOneReturns) {
    auto settings = std::make_shared<AntiAliasing>();
    settings->m_strName = "A";
    settings->m_nFXAAQuality = AntiAliasing::FXAAQuality::High;
    manager->m_AllAntiAliasingList.push_back(std::move(settings));
    const auto fxaaAfter = [&](const char* name) {
        manager->CurrentAntiAliasing = name;
        update();
        update();
        return manager->AntiAliasing_Running().m_nFXAAQuality;
    };
    EXPECT_EQ(fxaaAfter("A"), AntiAliasing::FXAAQuality::High);
    EXPECT_EQ(fxaaAfter("B"), AntiAliasing::FXAAQuality::OFF);
    EXPECT_EQ(fxaaAfter("A"), AntiAliasing::FXAAQuality::High);
}

TEST_F(EffectsManager, AFlashEmitsItsWavesOnScheduleAndTouchesOnlyWhatItSwitchesOn) {
    manager->CurrentPostProcess = postProfile("calm", 2);
    postProfile("flash", 10);
    manager->CurrentPostProcess->m_pPostProcessData->m_pMotionBlur.m_bIsActive = true;
    FlashingData& data = flashing("hit", "flash");
    data.m_fFadeInTime = 0.5f;
    data.m_fKeepTime = 5;
    data.m_fFadeOutTime = 0.5f;
    data.m_strPostWaveEffectName = "ring";
    data.m_nPostWaveCount = 3;
    const auto at = host::SceneObject::create("impact");
    update();

    const int before = PostWaveEffect::WaveCount();
    manager->StartFlashing("hit", &at->transform());
    std::vector<int> waves;
    for (int step = 0; step < 12; ++step) {
        update();
        waves.push_back(PostWaveEffect::WaveCount() - before);
        if (step == 0) {
            EXPECT_EQ(runningAir().m_fValue, 6) << "half-way into the flash";
        }
    }
    EXPECT_EQ(waves, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(runningAir().m_fValue, 10);
    EXPECT_TRUE(manager->PostEffects_Running()->m_pMotionBlur.m_bIsActive) << "the flash does not switch it on";

    manager->ForceStopFlashing(false);
    update();
    EXPECT_EQ(manager->FlashingState(), State::NotRun);
    EXPECT_EQ(runningAir().m_fValue, 2) << "the snapshot is back";
}

TEST_F(EffectsManager, AFadeOfNoLengthEndsAndAVanishedWavePositionOnlyStopsTheWaves) {
    update();
    postProfile("flash", 10);
    FlashingData& data = flashing("hit", "flash");
    data.m_fFadeInTime = 0;
    data.m_fKeepTime = 5;
    data.m_fFadeOutTime = 0;
    data.m_strPostWaveEffectName = "ring";
    data.m_fPostWaveStartTime = 1;
    auto at = host::SceneObject::create("impact");
    manager->StartFlashing("hit", &at->transform());
    manager->ForceStopFlashing(false);
    update();
    EXPECT_EQ(manager->FlashingState(), State::NotRun);

    manager->StartFlashing("hit", &at->transform());
    host::destroyImmediately(at);
    for (int step = 0; step < 6; ++step) update();
    EXPECT_EQ(manager->FlashingState(), State::Keep);
    EXPECT_EQ(runningAir().m_fValue, 10);
}

TEST_F(EffectsManager, ASwitchThatLandsDuringAFlashIsWhatTheFlashFadesBackTo) {
    update();
    const auto calm = postProfile("calm", 2);
    postProfile("flash", 10);
    FlashingData& data = flashing("hit", "flash");
    data.m_fKeepTime = 0.25f;
    manager->StartFlashing("hit", nullptr);
    manager->OnChangePostEffect(calm);  // from no profile: at once
    for (int step = 0; step < 8; ++step) update();
    EXPECT_EQ(manager->FlashingState(), State::NotRun);
    EXPECT_EQ(runningAir().m_fValue, 2);
    EXPECT_TRUE(runningAir().m_bIsActive);
}

TEST_F(EffectsManager, AFlashBeforeTheFirstUpdateAndADestructionBeforeItAreSafe) {
    postProfile("flash", 10);
    flashing("hit", "flash");
    manager->StartFlashing("hit", nullptr);
    EXPECT_EQ(manager->FlashingState(), State::FadeIn);
    update();
    EXPECT_GT(runningAir().m_fValue, 0);

    const auto fresh = host::SceneObject::create("other")->addComponent<LightingAndFXEffectsManager>();
    EXPECT_NO_THROW(host::destroyImmediately(fresh));
}

}  // namespace
}  // namespace ovix::render

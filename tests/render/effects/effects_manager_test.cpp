/*
 * Drives the effects manager through simulated frames and reads the air disturbance strength it
 * ends up running, which serves as a probe for profile switches, blends and flashes. Profiles and
 * flash templates are registered in the manager's lists and found by name. A flash goes through
 * FadeIn, Keep and FadeOut to NotRun, moving the running values towards its own profile and then
 * back to a snapshot. The running set exists only after a first update in play, so nearly every
 * test updates once before it switches or reads values. Waves are counted through static functions
 * and so are shared between managers.
 */
#include "render/effects/lighting_and_fx_effects_manager.h"

#include "host/app/application.h"
#include "render/pipeline/korvane_pipeline_asset.h"
#include "render/pipeline/pipeline_fixture.h"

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
        // The switch and the value are set together because a profile carries both, and the tests
        // check both after a switch to none.
        profile->m_pPostProcessData->m_pAirDisturbance.m_bIsActive = strength != 0;
        profile->m_pPostProcessData->m_pAirDisturbance.m_fValue = strength;
        profile->m_pPostProcessData->m_fSwitchTime = switchTime;
        // Listing a profile only makes it findable by its object's name; a test has to make it
        // current itself.
        manager->m_AllPostProcessList.push_back(profile);
        return profile;
    }

    FlashingData& flashing(std::string name, std::string postProfile) {
        auto data = std::make_shared<FlashingData>();
        data->m_strName = std::move(name);
        data->m_strPostProcessName = std::move(postProfile);
        // The list shares ownership of the object, so the reference returned stays valid while the
        // entry is there, and a test can still change the template after registering it.
        manager->m_FlashingDataList.push_back(data);
        return *data;
    }

    // PostEffects_Running() is null until the first update in play, so call this only after one.
    AirDisturbanceEffect& runningAir() { return manager->PostEffects_Running()->m_pAirDisturbance; }
    // A quarter second is exact in binary, so sums of steps carry no rounding error and the
    // strengths can be compared with EXPECT_EQ.
    void update(double seconds = 0.25) { runFrames(1, seconds); }

    Ref<LightingAndFXEffectsManager> manager;
};

TEST_F(EffectsManager, BecomesCurrentAndTakesItsStartProfileInTheFirstUpdate) {
    manager->CurrentPostProcess = postProfile("calm", 2);
    // A switch asked for before the first update does not take hold: the first update in play
    // starts from "calm", the profile assigned above.
    manager->OnChangePostEffect(postProfile("storm", 8));
    EXPECT_EQ(manager->PostEffects_Running(), nullptr) << "nothing runs before the first update";
    host::application().isPlaying = false;
    update();
    EXPECT_EQ(KorvanePipelineAsset::CurrentLightingAndFXEffectsManager(), manager) << "current also outside play";
    EXPECT_EQ(manager->PostEffects_Running(), nullptr) << "but it updates only in play";
    host::application().isPlaying = true;
    update();
    EXPECT_EQ(KorvanePipelineAsset::CurrentLightingAndFXEffectsManager(), manager);
    EXPECT_EQ(manager->CurrentPostProcess->name(), "calm");
    EXPECT_EQ(runningAir().m_fValue, 2);
}

TEST_F(EffectsManager, SwitchesAtOnceFromNoProfileBlendsBetweenTwoAndDropsAtOnceToNone) {
    const auto calm = postProfile("calm", 2);
    postProfile("storm", 8, 0.5f);
    // Creates the running set with no profile current, which is the starting point the first
    // switch needs.
    update();
    manager->OnChangePostEffectByName("calm");
    EXPECT_EQ(runningAir().m_fValue, 2) << "from no profile the values land at once";
    manager->OnChangePostEffectByName("storm");
    update();
    // Half of the switch time has passed, so the value is 2 + (8 - 2) * 0.5 = 5.
    EXPECT_EQ(runningAir().m_fValue, 5) << "a quarter second into a half-second blend";
    update();
    EXPECT_EQ(runningAir().m_fValue, 8);
    manager->OnChangePostEffectByName("nobody");
    // An unknown name leaves the current profile alone, whereas a null profile switches the
    // effects off.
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
        // The name is simply assigned, so the change shows only through the updates that follow.
        manager->CurrentAntiAliasing = name;
        update();
        update();
        return manager->AntiAliasing_Running().m_nFXAAQuality;
    };
    EXPECT_EQ(fxaaAfter("A"), AntiAliasing::FXAAQuality::High);
    EXPECT_EQ(fxaaAfter("B"), AntiAliasing::FXAAQuality::OFF);
    // High can come back only if switching off for "B" left the listed settings of "A" untouched.
    EXPECT_EQ(fxaaAfter("A"), AntiAliasing::FXAAQuality::High);
}

TEST_F(EffectsManager, AFlashEmitsItsWavesOnScheduleAndTouchesOnlyWhatItSwitchesOn) {
    manager->CurrentPostProcess = postProfile("calm", 2);
    postProfile("flash", 10);
    // Motion blur is on in the current profile and is not set in the flash's, so the flash must
    // leave it running.
    manager->CurrentPostProcess->m_pPostProcessData->m_pMotionBlur.m_bIsActive = true;
    FlashingData& data = flashing("hit", "flash");
    data.m_fFadeInTime = 0.5f;
    data.m_fKeepTime = 5;
    data.m_fFadeOutTime = 0.5f;
    data.m_strPostWaveEffectName = "ring";
    data.m_nPostWaveCount = 3;
    const auto at = host::SceneObject::create("impact");
    update();

    // The wave count is static, so the test measures the growth from here instead of assuming
    // zero.
    const int before = PostWaveEffect::WaveCount();
    manager->StartFlashing("hit", &at->transform());
    std::vector<int> waves;
    for (int step = 0; step < 12; ++step) {
        update();
        waves.push_back(PostWaveEffect::WaveCount() - before);
        if (step == 0) {
            // One update is half of the 0.5 second fade-in: 2 + (10 - 2) * 0.5 = 6.
            EXPECT_EQ(runningAir().m_fValue, 6) << "half-way into the flash";
        }
    }
    // Waves come one second apart, which is four updates, starting with the first update; the
    // count stops at 3, the number asked for.
    EXPECT_EQ(waves, (std::vector<int>{1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3}));
    EXPECT_EQ(runningAir().m_fValue, 10);
    EXPECT_TRUE(manager->PostEffects_Running()->m_pMotionBlur.m_bIsActive) << "the flash does not switch it on";

    // The fade-in was complete, so a stop that is not smooth puts the fade-out at its end, and one
    // update finishes it although the fade-out lasts two.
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
    // Stops before any update, so both fades have zero elapsed time and zero length. A plain ratio
    // of the two would be 0 / 0, and the sequence must still end.
    manager->ForceStopFlashing(false);
    update();
    EXPECT_EQ(manager->FlashingState(), State::NotRun);

    manager->StartFlashing("hit", &at->transform());
    // The flash was given a pointer into this object. The wave falls due one second in, after the
    // object has gone.
    host::destroyImmediately(at);
    // Six updates make 1.5 seconds, past the wave's start at 1 but well inside the 5 seconds of
    // Keep.
    for (int step = 0; step < 6; ++step) update();
    EXPECT_EQ(manager->FlashingState(), State::Keep);
    EXPECT_EQ(runningAir().m_fValue, 10);
}

TEST_F(EffectsManager, ASwitchThatLandsDuringAFlashIsWhatTheFlashFadesBackTo) {
    struct Case {
        const char* what;
        bool fromAProfile;  ///< A profile is current before the switch.
        const char* target;
        float strength;  ///< Of the air disturbance after the flash; 0 for inactive.
    };
    const Case cases[] = {
        {"from no profile, at once", false, "calm", 2},
        {"a blend of no length", true, "sudden", 3},
        {"to none, off at once", true, nullptr, 0},
    };
    for (const Case& c : cases) {
        // The helpers write into the member, so it has to be replaced before they register
        // anything for this case.
        manager = host::SceneObject::create("effects")->addComponent<LightingAndFXEffectsManager>();
        const auto calm = postProfile("calm", 2);
        const auto sudden = postProfile("sudden", 3, 0);
        postProfile("flash", 10);
        flashing("hit", "flash").m_fKeepTime = 0.25f;
        if (c.fromAProfile) manager->CurrentPostProcess = calm;
        update();
        manager->StartFlashing("hit", nullptr);
        update();
        // The switch comes while the flash is running. If the flash kept its old snapshot, the
        // second case would fade back to 2 instead of 3.
        manager->OnChangePostEffect(c.target ? manager->GetPostProcessByName(c.target) : nullptr);
        for (int step = 0; step < 8; ++step) update();
        EXPECT_EQ(manager->FlashingState(), State::NotRun) << c.what;
        EXPECT_EQ(runningAir().m_fValue, c.strength) << c.what;
        EXPECT_EQ(runningAir().m_bIsActive, c.strength != 0) << c.what;
        host::destroyImmediately(manager);
    }
}

TEST_F(EffectsManager, AForcedStopJumpsToTheFlashOrBackByTheFadeItHadMade) {
    struct Case {
        const char* what;
        bool smooth;
        int updatesBefore;  ///< Quarter seconds into a one-second fade-in.
        float afterStop;    ///< Air strength one update after the stop; the flash goes from 2 to 10.
    };
    // The flash spans 10 - 2 = 8, and one update is a quarter of the one-second fade-out. A smooth
    // stop therefore gives 10 - 2 = 8. A stop at once starts the fade-out as far along as the
    // fade-in had got, so a quarter already made plus a quarter gives 10 - 4 = 6.
    const Case cases[] = {
        {"smooth: the fade-out starts from the full flash", true, 1, 10 - 8 * 0.25f},
        {"at once, a quarter into the fade-in", false, 1, 10 - 8 * 0.5f},
        {"at once, before any fade", false, 0, 10 - 8 * 0.25f},
    };
    for (const Case& c : cases) {
        manager = host::SceneObject::create("effects")->addComponent<LightingAndFXEffectsManager>();
        manager->CurrentPostProcess = postProfile("calm", 2);
        postProfile("flash", 10);
        FlashingData& data = flashing("hit", "flash");
        data.m_fFadeInTime = 1;
        data.m_fFadeOutTime = 1;
        data.m_strPostWaveEffectName = "ring";
        // Ten seconds is beyond the end of each case, so the flash adds no wave of its own to the
        // count below.
        data.m_fPostWaveStartTime = 10;
        const auto at = host::SceneObject::create("impact");
        update();
        PostWaveEffect::DoWave(manager->PostWaveEffect_Running(), {});
        manager->StartFlashing("hit", &at->transform());
        for (int step = 0; step < c.updatesBefore; ++step) update();
        manager->ForceStopFlashing(c.smooth);
        EXPECT_EQ(manager->FlashingState(), State::FadeOut) << c.what;
        EXPECT_EQ(PostWaveEffect::WaveCount(), c.smooth ? 0 : 1) << "only a smooth stop clears the waves, " << c.what;
        update();
        EXPECT_FLOAT_EQ(runningAir().m_fValue, c.afterStop) << c.what;
        // The waves outlive the manager, and one left over would spoil the next case's count.
        PostWaveEffect::ClearAllWaves();
        host::destroyImmediately(manager);
    }
}

TEST_F(EffectsManager, OneSequenceAtATimeAndAnUnknownTemplateWavesWithTheLastSettings) {
    update();
    postProfile("flash", 10);
    // The templates differ only in their keep time, so still being in Keep after a second points
    // to the first one.
    flashing("hit", "flash").m_fKeepTime = 5;
    flashing("other", "flash").m_fKeepTime = 0.25f;
    manager->StartFlashing("hit", nullptr);
    manager->StartFlashing("other", nullptr);
    for (int step = 0; step < 4; ++step) update();
    EXPECT_EQ(manager->FlashingState(), State::Keep) << "the second start was ignored";

    auto ring = std::make_shared<PostWaveEffect>();
    ring->m_strName = "ring";
    ring->m_fSpeed = 4;
    manager->m_AllPostWaveEffectList.push_back(ring);
    manager->OnPostWave("ring", {});
    // The unknown name reuses the speed of "ring" but takes its own position, as the second entry
    // of the list shows.
    manager->OnPostWave("nobody", {1, 0, 0});
    ASSERT_EQ(PostWaveEffect::WaveCount(), 2);
    EXPECT_EQ(PostWaveEffect::m_WaveDataList()[1]->m_fSpeed, 4);
    EXPECT_EQ(PostWaveEffect::m_WaveDataList()[1]->m_vecCenterPos, host::Vec3(1, 0, 0));
}

TEST_F(EffectsManager, AFlashBeforeTheFirstUpdateAndADestructionBeforeItAreSafe) {
    postProfile("flash", 10);
    flashing("hit", "flash");
    manager->StartFlashing("hit", nullptr);
    // The state changes within the call itself, before there is a running set for the flash to act
    // on.
    EXPECT_EQ(manager->FlashingState(), State::FadeIn);
    update();
    EXPECT_GT(runningAir().m_fValue, 0);

    const auto fresh = host::SceneObject::create("other")->addComponent<LightingAndFXEffectsManager>();
    EXPECT_NO_THROW(host::destroyImmediately(fresh));
}

}  // namespace
}  // namespace ovix::render

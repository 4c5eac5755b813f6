/*
 * Drives the running effect profiles from frame to frame: blended profile switches, anti-aliasing
 * settings, waves, and flashes that lay another profile over the current one for a while. Listed
 * profiles are copied or blended into running ones, which are what gets published. During a flash,
 * a snapshot of each running profile holds the values without the flash; the flash blends away
 * from it and back to it. Switch steps refresh that snapshot, so a profile change made during a
 * flash survives it. The running profiles are made on the first playing update or the first flash.
 */
#include "render/effects/lighting_and_fx_effects_manager.h"

#include <algorithm>

#include "base/type_builder.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "render/pipeline/korvane_pipeline_asset.h"

namespace ovix::render {
namespace {

using LerpType = LightingAndFXEffectsData::LerpAndSetDataType;
using SwitchType = LightingAndFXEffectsData::DoSwitchType;

// The first entry with the name wins, empty slots are skipped, and no match gives null.
template <class Profile>
host::Ref<Profile> byName(const std::vector<host::Ref<Profile>>& profiles, std::string_view name) {
    const auto found =
        std::ranges::find_if(profiles, [&](const auto& profile) { return profile && profile->name() == name; });
    return found == profiles.end() ? nullptr : *found;
}

// This pair of overloads lets the shared switch code below work for both kinds of profile.
LightingAndFXEffectsData* dataOf(const PostProcess& profile) { return profile.m_pPostProcessData.get(); }
LightingAndFXEffectsData* dataOf(const BasicEffects& profile) { return profile.m_pBasicEffectsData.get(); }

/// How far a fade has come; a fade of no length is complete.
float fadeRatio(float elapsed, float length) { return length > 0 ? elapsed / length : 1.0f; }

/// One kind's switch of its running profile towards `target` (null: off at once), as the change operations share it.
template <class Component, class Data>
void changeProfile(const std::shared_ptr<Data>& running, host::Ref<Component>& current,
                   const host::Ref<Component>& target, Data& snapshot, bool flashing) {
    // Before the running profile exists the request is dropped, and the current profile stays as
    // it was.
    if (!running) return;
    // There are three ways to go: no target switches off, a target with nothing current lands at
    // once, and a target that replaces another is blended.
    if (!target)
        running->BeginSwitch(nullptr, Component::LerpStart(), Component::LerpTarget(), SwitchType::Off);
    else
        running->BeginSwitch(dataOf(*target), Component::LerpStart(), Component::LerpTarget(),
                             current ? SwitchType::Normal : SwitchType::On);
    // Assigned only after the switch has begun, because the choice above depends on the old
    // profile. If BeginSwitch throws, the old one also stays current.
    current = target;
    // A switch that lands at once would otherwise be undone by the fade back to the snapshot.
    if (flashing && !running->IsSwitching()) snapshot.CopyFromUnsent(*running);
}

}  // namespace

LightingAndFXEffectsManager::LightingAndFXEffectsManager() = default;
LightingAndFXEffectsManager::~LightingAndFXEffectsManager() = default;

host::Ref<PostProcess> LightingAndFXEffectsManager::GetPostProcessByName(std::string_view strName) const {
    return byName(m_AllPostProcessList, strName);
}

host::Ref<BasicEffects> LightingAndFXEffectsManager::GetBasicEffectByName(std::string_view strName) const {
    return byName(m_AllBasicEffectsList, strName);
}

// An unknown name is ignored. Passing the null result on would switch the effects off.
void LightingAndFXEffectsManager::OnChangePostEffectByName(std::string_view strName) {
    if (const auto target = GetPostProcessByName(strName)) OnChangePostEffect(target);
}

void LightingAndFXEffectsManager::OnChangePostEffect(const host::Ref<PostProcess>& pTarget) {
    changeProfile(m_pPostEffects_Running, CurrentPostProcess, pTarget, *m_pPostProcess_ForFlashing,
                  m_nFlashingState != FlashingStateEnum::NotRun);
}

void LightingAndFXEffectsManager::OnChangeBasicEffectByName(std::string_view strName) {
    if (const auto target = GetBasicEffectByName(strName)) OnChangeBasicEffect(target);
}

void LightingAndFXEffectsManager::OnChangeBasicEffect(const host::Ref<BasicEffects>& pTarget) {
    changeProfile(m_pBasicEffects_Running, CurrentBasicEffects, pTarget, *m_pBasicEffects_ForFlashing,
                  m_nFlashingState != FlashingStateEnum::NotRun);
}

void LightingAndFXEffectsManager::onUpdate() {
    // Registered on every update, playing or not; the effects themselves advance only while
    // playing.
    KorvanePipelineAsset::setCurrentLightingAndFXEffectsManager(this);
    if (host::application().isPlaying) DoUpdate(host::clock().deltaTime());
}

// The flash has to come last. A switch step rewrites the running profile, so a flash blended
// before it would be lost in that frame; this way the flash is laid over the fresh snapshot.
void LightingAndFXEffectsManager::DoUpdate(float dt) {
    RunBasicEffects(dt);
    RunPostEffects(dt);
    RunAntiAliasing();
    RunPostWaveEffect(dt);
    RunFlashing(dt);
}

// Waves already sent advance here on each playing update, whether or not a flash is still running.
void LightingAndFXEffectsManager::RunPostWaveEffect(float dt) { PostWaveEffect::RunWave(dt); }

// Each profile is made once and starts as a published copy of the current one, or with its default
// values when none is set. StartFlashing calls this too, since a flash can be asked for before the
// first update.
void LightingAndFXEffectsManager::makeRunningProfiles() {
    if (!m_pBasicEffects_Running) {
        m_pBasicEffects_Running = std::make_shared<BasicEffectsData>();
        if (CurrentBasicEffects) m_pBasicEffects_Running->CopyFrom(*CurrentBasicEffects->m_pBasicEffectsData);
    }
    if (!m_pPostEffects_Running) {
        m_pPostEffects_Running = std::make_shared<PostProcessData>();
        if (CurrentPostProcess) m_pPostEffects_Running->CopyFrom(*CurrentPostProcess->m_pPostProcessData);
    }
}

void LightingAndFXEffectsManager::RunBasicEffects(float dt) {
    makeRunningProfiles();
    // A switch step blends all effects of the profile, so right after it the running values
    // contain nothing of the flash and can be taken as the new snapshot.
    if (m_pBasicEffects_Running->DoSwitch(dt, BasicEffects::LerpStart(), BasicEffects::LerpTarget()) &&
        m_nFlashingState != FlashingStateEnum::NotRun)
        m_pBasicEffects_ForFlashing->CopyFromUnsent(*m_pBasicEffects_Running);
}

void LightingAndFXEffectsManager::RunPostEffects(float dt) {
    makeRunningProfiles();
    if (m_pPostEffects_Running->DoSwitch(dt, PostProcess::LerpStart(), PostProcess::LerpTarget()) &&
        m_nFlashingState != FlashingStateEnum::NotRun)
        m_pPostProcess_ForFlashing->CopyFromUnsent(*m_pPostEffects_Running);
    // Runs on every update, not only during a switch, and after the switch step so that it works
    // on the blended values.
    m_pPostEffects_Running->DoUpdate(dt);
}

void LightingAndFXEffectsManager::RunAntiAliasing() {
    AntiAliasing& running = *m_pAntiAliasing_Running;
    // Comparing names avoids copying and publishing the same settings on every update.
    if (running.m_strName == CurrentAntiAliasing) return;
    for (const auto& settings : m_AllAntiAliasingList) {
        if (settings && settings->m_strName == CurrentAntiAliasing) {
            running.CopyFrom(*settings, true);
            return;
        }
    }
    // Reached when no entry has the wanted name: both methods are turned off. The search is
    // repeated on later updates, so an entry added afterwards is still found.
    running.m_nFXAAQuality = AntiAliasing::FXAAQuality::OFF;
    running.m_nTAAQuality = AntiAliasing::TAAQuality::OFF;
    // Forgetting the old name lets a later return to it find and copy it again.
    running.m_strName.clear();
}

void LightingAndFXEffectsManager::StartFlashing(std::string_view strName, const host::Ref<host::Transform>& pWavePos) {
    // Flashes do not queue: a request made while one is running is dropped.
    if (strName.empty() || m_pRunningFlashingData) return;
    const auto found =
        std::ranges::find_if(m_FlashingDataList, [&](const auto& data) { return data && data->m_strName == strName; });
    if (found == m_FlashingDataList.end()) return;
    FlashingData& data = **found;
    // The snapshots below are taken from the running profiles, so these have to exist first.
    makeRunningProfiles();

    m_nFlashingState = FlashingStateEnum::FadeIn;
    // Waves need both a position and a wave name; without either the flash runs with no waves.
    m_nPostWaveState =
        pWavePos && !data.m_strPostWaveEffectName.empty() ? PostWaveStateEnum::Begin : PostWaveStateEnum::Stop;
    m_fTimeForFlashing = 0;
    m_fPostWaveTime = 0;
    m_nPostWaveCount = 0;
    data.m_pWavePos = pWavePos;
    // Names are resolved again at each start. If a name is not found, the profile data the entry
    // already holds is kept.
    if (!data.m_strBasicEffectName.empty())
        if (const auto profile = GetBasicEffectByName(data.m_strBasicEffectName))
            data.m_pBasicEffectsData = profile->m_pBasicEffectsData;
    if (!data.m_strPostProcessName.empty()) {
        if (const auto profile = GetPostProcessByName(data.m_strPostProcessName))
            data.m_pPostProcessData = profile->m_pPostProcessData;
        if (pWavePos) PaletteEffect::setDiffusionCenterPos(pWavePos->position());
    }
    // Both snapshots are taken before the first blend, while the running profiles are still free
    // of this flash.
    m_pPostProcess_ForFlashing->CopyFromUnsent(*m_pPostEffects_Running);
    m_pBasicEffects_ForFlashing->CopyFromUnsent(*m_pBasicEffects_Running);
    // Setting this marks the flash as running, and shared ownership keeps the entry alive even if
    // the list changes meanwhile.
    m_pRunningFlashingData = *found;
}

void LightingAndFXEffectsManager::runWaves(FlashingData& data, float dt) {
    m_fPostWaveTime += dt;
    const auto emit = [&] {
        // The position's object may be gone by now; the flash goes on without waves.
        if (!data.m_pWavePos) {
            m_nPostWaveState = PostWaveStateEnum::Stop;
            return;
        }
        OnPostWave(data.m_strPostWaveEffectName, data.m_pWavePos->position());
        // The gap is counted from the update that sent the wave, so time beyond the exact moment
        // is not carried over.
        m_fPostWaveTime = 0;
        ++m_nPostWaveCount;
    };
    if (m_nPostWaveState == PostWaveStateEnum::Begin) {
        if (m_fPostWaveTime >= data.m_fPostWaveStartTime) {
            // The state is set before emitting because emit may change it to Stop when the
            // position is gone; the other order would overwrite that.
            m_nPostWaveState = PostWaveStateEnum::WaitForNext;
            emit();
        }
    } else if (m_nPostWaveState == PostWaveStateEnum::WaitForNext) {
        // With a start time of 0.5, a gap of 0.2 and a count of 3, waves go out at about 0.5, 0.7
        // and 0.9, and the following update stops.
        if (m_nPostWaveCount >= data.m_nPostWaveCount)
            m_nPostWaveState = PostWaveStateEnum::Stop;
        else if (m_fPostWaveTime >= data.m_fPostWaveSpaceTime)
            emit();
    }
}

void LightingAndFXEffectsManager::blendFlash(FlashingData& data, float t, bool towardsFlash) {
    const auto blend = [&](auto& running, auto& snapshot, auto& flash) {
        if (!running || !flash) return;
        // Both directions pick their pairs by the flash being active: it is the end of the blend
        // on the way in and the start on the way out. Effects the flash does not use therefore
        // keep their running values, and those it brought in are the ones taken back out.
        if (towardsFlash)
            running->LerpAndSetData(snapshot, *flash, t, LerpType::ToTrue);
        else
            running->LerpAndSetData(*flash, snapshot, t, LerpType::FromTrue);
    };
    blend(m_pBasicEffects_Running, *m_pBasicEffects_ForFlashing, data.m_pBasicEffectsData);
    blend(m_pPostEffects_Running, *m_pPostProcess_ForFlashing, data.m_pPostProcessData);
}

void LightingAndFXEffectsManager::RunFlashing(float dt) {
    if (!m_pRunningFlashingData) return;
    // The local copy keeps the data alive to the end of this call, even after the member is
    // cleared below.
    const std::shared_ptr<FlashingData> data = m_pRunningFlashingData;
    runWaves(*data, dt);

    m_fTimeForFlashing += dt;
    const float elapsed = m_fTimeForFlashing;
    switch (m_nFlashingState) {
        case FlashingStateEnum::FadeIn: {
            float t = fadeRatio(elapsed, data->m_fFadeInTime);
            // Also true when the ratio is not a number, so a fade cannot get stuck. The last step
            // blends at exactly 1, and time beyond the end is not passed to the next phase.
            if (!(t < 1)) {
                m_fTimeForFlashing = 0;
                m_nFlashingState = FlashingStateEnum::Keep;
                t = 1;
            }
            blendFlash(*data, t, true);
            break;
        }
        case FlashingStateEnum::Keep:
            if (elapsed >= data->m_fKeepTime) {
                m_fTimeForFlashing = 0;
                m_nFlashingState = FlashingStateEnum::FadeOut;
            }
            // The full flash is blended again on each update because a switch step may just have
            // rewritten the running profile underneath. The update that ends this phase still
            // shows it in full.
            blendFlash(*data, 1, true);
            break;
        case FlashingStateEnum::FadeOut: {
            float t = fadeRatio(elapsed, data->m_fFadeOutTime);
            if (!(t < 1)) {
                m_fTimeForFlashing = 0;
                m_nFlashingState = FlashingStateEnum::NotRun;
                t = 1;
            }
            // At t = 1 the effects of the flash land on the snapshot, so nothing of it remains
            // when the state becomes NotRun.
            blendFlash(*data, t, false);
            break;
        }
        case FlashingStateEnum::NotRun: break;
    }
    // Letting go of the data is what allows StartFlashing to accept the next flash.
    if (m_nFlashingState == FlashingStateEnum::NotRun) m_pRunningFlashingData = nullptr;
}

void LightingAndFXEffectsManager::ForceStopFlashing(bool bSmooth) {
    if (!m_pRunningFlashingData) return;
    const FlashingData& data = *m_pRunningFlashingData;
    // No further waves are sent from here on, though the fade itself goes on in RunFlashing.
    m_nPostWaveState = PostWaveStateEnum::Stop;
    if (bSmooth) {
        m_fTimeForFlashing = 0;
        m_nFlashingState = FlashingStateEnum::FadeOut;
        PostWaveEffect::ClearAllWaves();
    } else if (m_nFlashingState == FlashingStateEnum::Keep) {
        m_nFlashingState = FlashingStateEnum::FadeOut;
        // The timer is put at the end of the fade-out, so the next RunFlashing step blends fully
        // back to the snapshot and finishes the flash there.
        m_fTimeForFlashing = data.m_fFadeOutTime;
    } else if (m_nFlashingState == FlashingStateEnum::FadeIn) {
        m_nFlashingState = FlashingStateEnum::FadeOut;
        m_fTimeForFlashing = fadeRatio(m_fTimeForFlashing, data.m_fFadeInTime) * data.m_fFadeOutTime;
    }
}

void LightingAndFXEffectsManager::OnPostWave(std::string_view strName, const host::Vec3& vecPos) {
    for (const auto& wave : m_AllPostWaveEffectList) {
        if (wave && wave->m_strName == strName) {
            m_pPostWaveEffect_Running->CopyFrom(*wave, true);
            break;
        }
    }
    PostWaveEffect::DoWave(*m_pPostWaveEffect_Running, vecPos);
}

void LightingAndFXEffectsManager::ComputeAverageBrightness(const host::Ref<host::gfx::RenderTarget>& source,
                                                           float fBrightnessChangeSpeed,
                                                           const host::Ref<host::gfx::Camera>& pCamera) {
    if (!source) return;
    auto& measurer = m_SceneAverageBrightnessMap[pCamera];
    // Each camera gets one measurer, made on its first request and kept between calls. The null
    // source was turned away earlier, so it adds no entry to the map.
    if (!measurer) measurer = std::make_shared<SceneAverageBrightness>();
    // The work is started as a routine; its result is read separately through GetBrightnessData.
    startRoutine(measurer->ComputeAverageBrightness(source, fBrightnessChangeSpeed));
}

float LightingAndFXEffectsManager::GetBrightnessData(const host::Ref<host::gfx::Camera>& pCamera) const {
    // Uses find so that asking about an unmeasured camera adds no entry; such a camera reads as 0.
    const auto found = m_SceneAverageBrightnessMap.find(pCamera);
    return found == m_SceneAverageBrightnessMap.end() ? 0.0f : found->second->GetBrightnessData().m_fBrightness;
}

void LightingAndFXEffectsManager::onDestroy() {
    m_pAntiAliasing_Running->Release();
    m_pPostWaveEffect_Running->Release();
    // Absent before the first playing update.
    if (m_pPostEffects_Running) m_pPostEffects_Running->OnDestroy();
}

// The profile lists and the current choices are described; the running profiles and the flash
// state are not, as they are built up while playing.
void LightingAndFXEffectsManager::describe(base::TypeBuilder<LightingAndFXEffectsManager>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, LightingAndFXEffectsManager, m_AllPostProcessList, m_AllBasicEffectsList, m_AllAntiAliasingList,
                m_AllPostWaveEffectList, m_FlashingDataList, CurrentBasicEffects, CurrentPostProcess,
                CurrentAntiAliasing);
}

}  // namespace ovix::render

/*
 * Runs the game's sound on top of the sound engine. Start-up is asynchronous in form: init starts
 * the bank loader, whose callback builds the global object, emitters and listener, raises the
 * ready flag, and then pushes the stored volumes and play rate. Playing by name goes through the
 * prepare agent before an event is posted on the given object or on a default emitter. Music is
 * tracked by one current name and object, which stop, pause and resume all rely on. Follow sounds
 * are only records here, queried for positions by instance id.
 */
#include "resource/audio/audio_system.h"

#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "host/app/application.h"
#include "resource/core/resource_manager.h"

namespace ovix::audio {
namespace {

using host::sound::Curve;
using host::sound::EventAction;
using host::sound::soundEngine;

constexpr std::string_view GlobalObjectName = "custom_SoundBankGlobal";
constexpr int musicFadeMs = 200;

// Milliseconds: -50 becomes 0 and 25000 becomes 10000.
int clampFade(int transitionDuration) { return std::clamp(transitionDuration, 0, 10000); }

// A new channel needs a case here, in setVolume and in volume, and a place in the list that
// onBanksReady pushes.
const char* parameterOf(EAudioType type) {
    switch (type) {
        case EAudioType::Music: return "BGM_Volume";
        case EAudioType::Sfx: return "SFX_Volume";
        case EAudioType::Main: return "Main_Volume";
        case EAudioType::Voice: return "Voice_Volume";
    }
    return "";
}

}  // namespace

void AudioSystem::init() {
    // Lowered before loading starts, so that volumes and speed set in the meantime are only stored
    // and then pushed by onBanksReady.
    _initFlag = false;
    _bankLoader = std::make_shared<SoundBankLoader>();
    _bankLoader->initBanks([] { Instance().onBanksReady(); });
}

// The order matters. The flag must be up before setSoundSpeed, which otherwise only stores its
// value, and initCb comes last so that its code finds emitters, volumes and speed in place. The
// loader is tested because destroy may have dropped it in the meantime.
void AudioSystem::onBanksReady() {
    setUpGlobalObject();
    _initFlag = true;
    if (_bankLoader) _bankLoader->prepareloadAllBanks();
    setSoundSpeed(_soundSpd);
    for (const EAudioType type : {EAudioType::Music, EAudioType::Sfx, EAudioType::Main, EAudioType::Voice})
        pushVolume(type);
    if (initCb) initCb();
}

void AudioSystem::setUpGlobalObject() {
    // The hook has to be in place before the global object is created below, because that creation
    // makes the engine ask for its first bank.
    soundEngine().initBankLoader = [] { Instance().loadInitBank(); };
    mGlobalObject = host::SceneObject::find(GlobalObjectName);
    if (!mGlobalObject) {
        const std::string path = host::application().setting(GlobalTemplateSetting, DefaultGlobalTemplate);
        const resource::AssetPtr asset = resource::ResourceManager::TryLoadAssetSync(path);
        if (const auto original = asset->isValid() ? asset->GetObject().as<host::SceneObject>() : nullptr) {
            // The copy starts the sound engine, which asks for the start-up bank.
            mGlobalObject = host::instantiate(original);
            // The copy gets the name searched for above, so a later set-up finds and reuses it.
            mGlobalObject->setName(std::string(GlobalObjectName));
        }
    }
    Loger::Log("SoundBankGlobal is not null");
    mMusicEmitter = emitter("MusicEmitter");
    mSfxEmitter = emitter("SfxEmitter");

    // A camera given through setMainCamera wins over the host's main camera. With neither, the
    // listener is left as it was, and the calls that need one do nothing.
    const host::Ref<host::gfx::Camera> camera = _mainCamera ? _mainCamera : host::gfx::Camera::main();
    if (!camera) return;
    SoundBankHelper::AddAudioListenerToMainCamera(camera, false);
    mListener = camera->sceneObject().getComponent<host::sound::SoundListener>();
}

// Reuses an object of that name if the scene has one, and otherwise makes one under the global
// object. Without a global object the result is null.
host::Ref<host::SceneObject> AudioSystem::emitter(const std::string& name) const {
    if (auto existing = host::SceneObject::find(name)) return existing;
    if (!mGlobalObject) return nullptr;
    const auto made = host::SceneObject::create(name);
    made->transform().setParent(&mGlobalObject->transform(), host::Keep::LocalPose);
    return made;
}

void AudioSystem::loadInitBank() {
    // "bundles/" is appended directly, so the persistent path must end with a separator. A path of
    // "D:\game\" gives "D:/game/bundles/Assets/data/Audio/Banks/" followed by the platform folder.
    std::string basePath =
        common::GameCfg::PersistentDataPath() + "bundles/" + std::string(BasePath) + soundEngine().platformFolderName();
    std::ranges::replace(basePath, '\\', '/');
    soundEngine().addBasePath(basePath);
    // In the editor a second base path is added, pointing at the Android banks in the project's
    // data folder.
    if (host::application().isEditor)
        soundEngine().addBasePath(host::application().dataPath + "/data/Audio/Banks/Android/");
    soundEngine().loadBank("Init");
}

// The environment sound and the music are stopped first, while their emitters still exist.
// Prepared events are then unloaded before the bank loader is let go, and the global object goes
// last.
void AudioSystem::destroy() {
    tryStopEnvironmentSound();
    tryStopCurrentMusic();
    stopAll();
    _eventPrepareAgentMgr.unloadAllAgent();
    _bankLoader = nullptr;
    host::destroyImmediately(mGlobalObject);
    mGlobalObject = nullptr;
}

void AudioSystem::setVolume(EAudioType type, float volume) {
    switch (type) {
        case EAudioType::Music: _musicVolum = volume; break;
        case EAudioType::Sfx: _audioVolum = volume; break;
        case EAudioType::Main: _totalVolum = volume; break;
        case EAudioType::Voice: _voiceVolum = volume; break;
    }
    if (_initFlag) pushVolume(type);
}

float AudioSystem::volume(EAudioType type) const {
    switch (type) {
        case EAudioType::Music: return _musicVolum;
        case EAudioType::Sfx: return _audioVolum;
        case EAudioType::Main: return _totalVolum;
        case EAudioType::Voice: return _voiceVolum;
    }
    return 0;
}

// Reads the stored value, so setVolume must store before it calls this. A volume of 0.35 is sent
// as 35; nothing clamps it here.
void AudioSystem::pushVolume(EAudioType type) {
    soundEngine().setGlobalParameter(parameterOf(type), volume(type) * 100);
}

void AudioSystem::setSoundSpeed(float fVle) {
    // Kept even before the engine is ready; onBanksReady sends it later. Unlike the volumes, the
    // rate goes out unscaled.
    _soundSpd = fVle;
    if (_initFlag) soundEngine().setGlobalParameter("SoundPlayRate", _soundSpd);
}

AudioSystem::Result AudioSystem::setParameter(std::string_view name, float value) {
    return soundEngine().setGlobalParameter(name, value);
}

void AudioSystem::setObjectOutputBusVolume(const host::Ref<host::SceneObject>& object,
                                           const host::Ref<host::SceneObject>&, float volume) {
    if (!object || !mListener) return;
    soundEngine().setOutputBusVolume(object, &mListener->sceneObject(), std::clamp(volume, minVolume, maxVolume));
}

void AudioSystem::setEnabledAudio(bool enabled) {
    if (mListener) mListener->setEnabled(enabled);
}

AudioSystem::PlayingId AudioSystem::playSound(const std::string& eventName, host::Ref<host::SceneObject> object) {
    if (!_initFlag) return 0;
    if (!object) object = mSfxEmitter;
    // An event that cannot be prepared is not posted, and the caller gets 0, the same id as for an
    // empty name or a system that is not ready.
    if (eventName.empty() || !_eventPrepareAgentMgr.prepareEvent(eventName)) return 0;
    return soundEngine().postEvent(eventName, object);
}

// Preparation works by name and a numeric id carries none, so the event is posted as it is.
AudioSystem::PlayingId AudioSystem::playSound(std::uint32_t eventID, host::Ref<host::SceneObject> object) {
    if (!_initFlag || eventID == 0) return 0;
    return soundEngine().postEvent(eventID, object ? object : mSfxEmitter);
}

void AudioSystem::stopSound(PlayingId eventID, const host::Ref<host::SceneObject>&, int transitionDuration,
                            Curve curve) {
    // An id of 0 is what a failed play returns, so it can be passed on here without a check and
    // does nothing.
    if (eventID == 0 || !_initFlag) return;
    soundEngine().stopPlayingId(eventID, clampFade(transitionDuration), curve);
}

AudioSystem::PlayingId AudioSystem::stopSound() {
    if (!_initFlag) return 0;
    tryStopEnvironmentSound();
    return soundEngine().postEvent("StopSound", mSfxEmitter);
}

AudioSystem::PlayingId AudioSystem::tryStopEnvironmentSound() {
    if (!_initFlag || !mEnvironmentEmitter) return 0;
    // Emptying the field first makes a second call return 0. The stop event must be posted while
    // the object is still registered, and the object is unregistered before it is destroyed.
    const auto environment = std::exchange(mEnvironmentEmitter, nullptr);
    const PlayingId id = soundEngine().postEvent("StopSound", environment);
    soundEngine().unregisterObject(environment);
    host::destroyImmediately(environment);
    return id;
}

AudioSystem::PlayingId AudioSystem::playSoundAtObjectPosition(const std::string& eventName,
                                                              const host::Ref<host::SceneObject>& object) {
    if (eventName.empty()) {
        Loger::LogError("playSoundAtObjectPosition eventName is null.");
        return 0;
    }
    if (!object) {
        Loger::LogError("playSoundAtObjectPosition gameObj is null");
        return 0;
    }
    if (soundEngine().registerObject(object, object->name()) != Result::Success) {
        Loger::LogError("playSoundAtObjectPosition gameObj is register failure");
        return 0;
    }
    // From here on the manager may destroy the object: tryStopEnvironmentSound does so, and
    // stopSound and destroy both call that. Pass an object made for this sound, not one that other
    // code goes on using.
    mEnvironmentEmitter = object;
    soundEngine().setObjectPosition(object);
    return playSound(eventName, object);
}

void AudioSystem::prepareEvents(const std::vector<std::string>* eventNames) {
    if (!eventNames) return;
    // Results are dropped. An event that failed here is tried again when it is played by name.
    for (const std::string& name : *eventNames) _eventPrepareAgentMgr.prepareEvent(name);
}

float AudioSystem::getEventDuration(std::string_view eventName) const {
    // -1 means that there is no loader, as before init or after destroy.
    return _bankLoader ? _bankLoader->getEventDuration(eventName) : -1;
}

AudioSystem::PlayingId AudioSystem::playMusic(const std::string& eventName, host::Ref<host::SceneObject> object) {
    if (!_initFlag || eventName.empty()) return 0;
    // Only the name decides, so asking for the current track with another object resumes it where
    // it already plays.
    if (eventName == _currMusicName) {
        resumeCurrentMusic();
        return 0;
    }
    // Must come before the new name and object are stored, because it reads the old ones to know
    // what to stop and then clears them.
    tryStopCurrentMusic();
    if (!object) object = mMusicEmitter;
    // Even a track whose preparation fails becomes the current one.
    _currMusicName = eventName;
    _currMusicObject = object;
    if (!_eventPrepareAgentMgr.prepareEvent(eventName)) return 0;
    return soundEngine().postEvent(eventName, object);
}

AudioSystem::Result AudioSystem::stopMusic(const std::string& eventName, host::Ref<host::SceneObject> object,
                                           int transitionDuration) {
    if (eventName.empty()) return Result::Fail;
    const Result result = soundEngine().executeActionOnEvent(
        eventName, EventAction::Stop, object ? object : mMusicEmitter, clampFade(transitionDuration), Curve::Linear);
    // When called from tryStopCurrentMusic, eventName refers to _currMusicName itself and turns
    // empty with the clear. Any use of it has to come before that.
    if (eventName == _currMusicName) {
        _currMusicName.clear();
        _currMusicObject = nullptr;
    }
    return result;
}

host::Ref<host::SceneObject> AudioSystem::musicObject() const {
    return _currMusicObject ? _currMusicObject : mMusicEmitter;
}

AudioSystem::Result AudioSystem::tryStopCurrentMusic() {
    // Fail here can simply mean that no music was current.
    if (_currMusicName.empty()) return Result::Fail;
    return stopMusic(_currMusicName, musicObject(), musicFadeMs);
}

// The name and object are kept, so that resumeCurrentMusic, or playMusic with the same name, can
// pick the track up again.
void AudioSystem::pauseCurrentMusic() {
    if (!_currMusicName.empty())
        soundEngine().executeActionOnEvent(_currMusicName, EventAction::Pause, musicObject(), musicFadeMs,
                                           Curve::Linear);
}

void AudioSystem::resumeCurrentMusic() {
    if (!_currMusicName.empty())
        soundEngine().executeActionOnEvent(_currMusicName, EventAction::Resume, musicObject(), musicFadeMs,
                                           Curve::Linear);
}

AudioSystem::Result AudioSystem::setSwitch(std::string_view switchGroup, std::string_view switchState,
                                           host::Ref<host::SceneObject> object) {
    if (switchGroup.empty() || switchState.empty()) {
        // The message says that no switch parameter was passed.
        Loger::LogError("没有传Switch参数");
        return Result::Fail;
    }
    return soundEngine().setSwitch(switchGroup, switchState, object ? object : mGlobalObject);
}

AudioSystem::Result AudioSystem::setSwitch(std::uint32_t switchGroup, std::uint32_t switchState,
                                           host::Ref<host::SceneObject> object) {
    return soundEngine().setSwitch(switchGroup, switchState, object ? object : mGlobalObject);
}

AudioSystem::Result AudioSystem::setState(std::string_view stateGroup, std::string_view state) {
    return soundEngine().setState(stateGroup, state);
}

AudioSystem::Result AudioSystem::setState(int stateGroupID, int stateValueID) {
    // The casts keep the bits, so ids above 2147483647 that arrive as negative ints come out
    // right: -1 becomes 4294967295.
    return soundEngine().setState(static_cast<std::uint32_t>(stateGroupID), static_cast<std::uint32_t>(stateValueID));
}

AudioSystem::Result AudioSystem::setCurrentLanguage(std::string_view language) {
    return language.empty() ? Result::Fail : soundEngine().setCurrentLanguage(language);
}

host::Ref<host::SceneObject> AudioSystem::getEmitterObject(EAudioType type) const {
    switch (type) {
        case EAudioType::Sfx: return mSfxEmitter;
        case EAudioType::Music: return mMusicEmitter;
        // The Main and Voice channels have no emitter of their own.
        default: return nullptr;
    }
}

// The object must not be null. Only the first default listener is switched off; if that is the
// object's own, the last line turns it on again. The manager's mListener does not change.
void AudioSystem::SetDefaultAudioListener(const host::Ref<host::SceneObject>& object) {
    const auto defaults = host::sound::SoundListener::defaultListeners();
    if (!defaults.empty()) defaults.front()->setDefaultListener(false);
    auto listener = object->getComponent<host::sound::SoundListener>();
    if (!listener) listener = host::sound::SoundListener::addTo(*object);
    listener->setDefaultListener(true);
}

// Plays nothing: it only records the segment, which starts at the sound object's present position
// and has the length of dir. A second call for the same object is ignored until StopFollowSound
// removes the record, so its first direction and start stay.
void AudioSystem::PlayFollowSound(std::string eventName, const host::Ref<host::SceneObject>& soundObj, host::Vec3 dir,
                                  host::Ref<host::SceneObject> followObj) {
    if (!soundObj || _moveSoundDic.contains(soundObj.instanceId())) return;
    _moveSoundDic[soundObj.instanceId()] = {.instanceId = soundObj.instanceId(),
                                            .eventName = std::move(eventName),
                                            .dir = dir,
                                            .soundObj = soundObj,
                                            .followObj = std::move(followObj),
                                            .initPos = soundObj->transform().position()};
}

void AudioSystem::StopFollowSound(std::string_view, const host::Ref<host::SceneObject>& soundObj) {
    _moveSoundDic.erase(soundObj.instanceId());
}

// Projects the followed object onto the segment and clamps to its ends. With the start at the
// origin and dir (10, 0, 0), an object at (4, 3, 0) gives (4, 0, 0), one at (-2, 3, 0) gives the
// start, and one at (15, 3, 0) gives (10, 0, 0). The object passed in is used, not the one in the
// record. A zero dir gives the start.
host::Vec3 AudioSystem::GetMoveEffectPos(int instanceId, host::Vec3 pos,
                                         const host::Ref<host::SceneObject>& followObj) {
    const auto found = _moveSoundDic.find(instanceId);
    if (found == _moveSoundDic.end() || !followObj) return pos;
    const MoveSoundEffect& record = found->second;
    const host::Vec3 d = record.dir;
    const host::Vec3 v = followObj->transform().position() - record.initPos;
    const host::Vec3 p = _projection = VerticalPoint(d, v);
    if (glm::dot(p, d) < 0) return record.initPos;
    if (glm::length(p) >= glm::length(d)) return record.initPos + d;
    return record.initPos + p;
}

host::Vec3 AudioSystem::GetMoveEffectUp(int instanceId, host::Vec3 up) const {
    const auto found = _moveSoundDic.find(instanceId);
    if (found == _moveSoundDic.end()) return up;
    const host::Vec3 dir = found->second.dir;
    // Normalising a zero vector would divide by zero, so it is returned unchanged.
    return glm::length(dir) > 0 ? glm::normalize(dir) : dir;
}

host::Vec3 AudioSystem::VerticalPoint(host::Vec3 line1, host::Vec3 line2) {
    const float length = glm::length(line1);
    // A zero direction projects onto nothing.
    if (length == 0) return host::Vec3(0);
    // The first factor is the signed length along line1, the second its unit vector. For (0, 0, 2)
    // and (3, 0, 5) that is 10 / 2 = 5 times (0, 0, 1), so (0, 0, 5). The result may be longer
    // than line1 or point against it; GetMoveEffectPos does the clamping.
    return glm::dot(line1, line2) / length * (line1 / length);
}

void SoundBankHelper::AddAudioListenerToMainCamera(host::Ref<host::gfx::Camera> targetCamera, bool logWarning) {
    if (!targetCamera) targetCamera = host::gfx::Camera::main();
    if (!targetCamera) {
        for (host::gfx::Camera* camera : host::gfx::Camera::all())
            if (camera->sceneObject().name() == "Main Camera") {
                targetCamera = camera;
                break;
            }
    }
    if (!targetCamera) return;
    host::SceneObject& object = targetCamera->sceneObject();
    // Inactive children count too, so a listener that is merely switched off still prevents a
    // second one.
    if (object.getComponentInChildren<host::sound::SoundListener>(host::Inactive::Include)) return;
    host::sound::SoundListener::addTo(object);
    // Reached only after a listener was just added; a camera that already had one keeps its sound
    // object's settings.
    if (const auto soundObject = object.getComponentInChildren<host::sound::SoundObject>(host::Inactive::Include))
        soundObject->isEnvironmentAware = false;
    if (logWarning) Loger::Warning("A sound listener was added to the camera {0}", object.name());
}

}  // namespace ovix::audio

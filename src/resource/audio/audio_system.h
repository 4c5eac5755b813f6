#pragma once

#include <unordered_map>

#include "common/core/singleton.h"
#include "host/gfx/camera.h"
#include "host/sound/sound_components.h"
#include "host/sound/sound_engine.h"
#include "resource/audio/event_prepare_agent.h"
#include "resource/audio/sound_bank_loader.h"

namespace ovix::audio {

/// The volume channels, each with a global parameter of the sound engine.
enum class EAudioType { Music = 0, Sfx = 1, Main = 2, Voice = 3 };

/// The switch groups and values that game code hands to `setSwitch`.
struct AudioDefine {
    static constexpr std::string_view SWITCH_GROUP_MATERIAL = "Material_Fs";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_CONCRETE = "Fs_Concrete";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_GRASS = "Grass";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_GRAVEL = "Fs_Gravel";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_METAL = "Fs_Metal";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_Dirt = "Fs_Dirt";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_SAND = "Sand";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_STONE = "Stone";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_TILE = "Fs_Tile";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_WATER = "Fs_Water";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_WOOD = "Fs_Wood";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_ATTACKED = "Material_Attacked";
    static constexpr std::string_view SWITCH_GROUP_MATERIAL_ATTACKED_NAME = "{0}_hit_{1}";
    static constexpr std::string_view SoundBank_Switch_AttackType = "BeHit";
    static constexpr std::string_view SoundBank_Switch_ElementAdd = "Switch_BeHit_ElementAdd";
    static constexpr std::string_view SoundBank_Switch_AttachDamageType = "AttackedAdditional";
    static constexpr std::string_view SoundBank_Switch_AttackMaterial = "AttackMaterial";
    static constexpr std::string_view SoundBank_Switch_AttackedMaterial = "AttackedMaterial";
    static constexpr std::string_view SoundBank_Switch_AttackedPhyLv = "AttackedPhyLv";
    static constexpr std::string_view SoundBank_Switch_Element_Fire = "ElementAdd_Fire";
    static constexpr std::string_view SoundBank_Switch_Element_Ice = "ElementAdd_Ice";
    static constexpr std::string_view SoundBank_Switch_Element_Stone = "ElementAdd_Stone";
    static constexpr std::string_view SoundBank_Switch_Element_Thunder = "ElementAdd_Thunder";
    static constexpr std::string_view SoundBank_Switch_Element_Water = "ElementAdd_Water";
    static constexpr std::string_view SoundBank_Switch_Element_Wind = "ElementAdd_Wind";
    static constexpr std::string_view SoundBank_Switch_Element_Physical = "ElementAdd_Physical";
    static constexpr std::string_view SoundBank_Switch_AttackType_Physical = "BeHit_Body";
    static constexpr std::string_view SoundBank_Switch_AttackType_Fire = "BeHit_Fire";
    static constexpr std::string_view SoundBank_Switch_AttackType_Lightning = "Lightning";
    static constexpr std::string_view SoundBank_Switch_AttackType_Poison = "Poison";
    static constexpr std::string_view SoundBank_Switch_AttackType_Ice = "Ice";
    static constexpr std::string_view SoundBank_Switch_AttackType_Thunder = "BeHit_Thunder";
    static constexpr std::string_view SoundBank_Switch_AttackType_Water = "BeHit_Water";
    static constexpr std::string_view SoundBank_Switch_AttackType_Wind = "BeHit_Wind";
    static constexpr std::string_view SoundBank_Switch_AttackedPhyLv_ToSky = "ToSky";
    static constexpr std::string_view SoundBank_Switch_AttackedPhyLv_ToGround = "ToGround";
    static constexpr std::string_view SoundBank_Switch_AttackedPhyLv_Light = "Light";
    static constexpr std::string_view SoundBank_Switch_AttackedPhyLv_Heavy = "Heavy";
    static constexpr std::string_view SoundBank_Switch_AttackedPhyLv_Middle = "Middle";
};

/// A sound that slides along a segment to stay nearest to a moving object.
struct MoveSoundEffect {
    int instanceId = 0;  ///< Of the sound object.
    std::string eventName;
    host::Vec3 dir{0};  ///< The segment, from its start.
    host::Ref<host::SceneObject> soundObj;
    host::Ref<host::SceneObject> followObj;
    host::Vec3 initPos{0};  ///< The start: the sound object's position when it was recorded.
};

/// The game's audio manager: it brings the sound engine's banks, global object, emitters and listener up, keeps the
/// channel volumes and the play rate, and plays effects, one current music track, an environment sound and follow
/// sounds. Calls before it is ready play nothing and store volumes for later. Main thread.
class AudioSystem : public common::Singleton<AudioSystem> {
public:
    using PlayingId = host::sound::PlayingId;
    using Result = host::sound::Result;

    /// The banks' folder inside the resource package.
    static constexpr std::string_view BasePath = "Assets/data/Audio/Banks/";
    static constexpr float minVolume = 0;
    static constexpr float maxVolume = 100;
    /// The setting that names the template of the global audio object, and its value when unset.
    static constexpr std::string_view GlobalTemplateSetting = "audioGlobalTemplate";
    static constexpr std::string_view DefaultGlobalTemplate = "Assets/data/Audio/SoundBankGlobal.template";

    std::function<void()> initCb;  ///< Runs once `init` is done.

    void init();
    bool initAudioFinished() const { return _initFlag; }
    /// Stops and unprepares everything and lets go of the banks and the global object; it stays ready.
    void destroy();
    void setMainCamera(host::Ref<host::gfx::Camera> camera) { _mainCamera = std::move(camera); }
    void stopAll() { host::sound::soundEngine().stopAll(); }
    void clearAudioResources() { _eventPrepareAgentMgr.unloadAllAgent(); }
    EventPreareAgentMgr& getPrepareAgentMgr() { return _eventPrepareAgentMgr; }
    /// The start-up hook of the sound engine: base paths, then the bank "Init".
    void loadInitBank();

    /// From 0 to 1; pushed as 0 to 100 once ready.
    void setVolume(EAudioType type, float volume);
    float volume(EAudioType type) const;
    void setSoundSpeed(float fVle);
    Result setParameter(std::string_view name, float value);
    /// Towards the manager's own listener; `listener` does not count. Clamped to 0 to 100.
    void setObjectOutputBusVolume(const host::Ref<host::SceneObject>& object,
                                  const host::Ref<host::SceneObject>& listener, float volume);
    bool enablePlaySound() const { return _audioVolum > 0.001f; }
    /// False, and set to nothing, without a listener.
    bool enabledAudio() const { return mListener && mListener->enabled(); }
    void setEnabledAudio(bool enabled);

    /// Prepares the event first. A null object is the sfx emitter. 0 when nothing was posted.
    PlayingId playSound(const std::string& eventName, host::Ref<host::SceneObject> object = nullptr);
    /// Without preparation.
    PlayingId playSound(std::uint32_t eventID, host::Ref<host::SceneObject> object = nullptr);
    /// The fade is clamped to 0 to 10000 ms.
    void stopSound(PlayingId eventID, const host::Ref<host::SceneObject>& object, int transitionDuration,
                   host::sound::Curve curve);
    /// Stops the environment sound and posts "StopSound" on the sfx emitter.
    PlayingId stopSound();
    /// Stops the environment sound and destroys its object.
    PlayingId tryStopEnvironmentSound();
    /// Makes the object the environment emitter and plays the event at its position.
    PlayingId playSoundAtObjectPosition(const std::string& eventName, const host::Ref<host::SceneObject>& object);
    void prepareEvents(const std::vector<std::string>* eventNames);
    float getEventDuration(std::string_view eventName) const;

    /// The current music again resumes it and gives 0; another stops the current one first. A null object is the
    /// music emitter.
    PlayingId playMusic(const std::string& eventName, host::Ref<host::SceneObject> object = nullptr);
    /// On that object, or the music emitter. It ends the current music when it names it.
    Result stopMusic(const std::string& eventName, host::Ref<host::SceneObject> object, int transitionDuration);
    Result tryStopCurrentMusic();
    void pauseCurrentMusic();
    void resumeCurrentMusic();
    const std::string& currMusicName() const { return _currMusicName; }

    /// A null object is the global audio object.
    Result setSwitch(std::string_view switchGroup, std::string_view switchState,
                     host::Ref<host::SceneObject> object = nullptr);
    Result setSwitch(std::uint32_t switchGroup, std::uint32_t switchState,
                     host::Ref<host::SceneObject> object = nullptr);
    Result setState(std::string_view stateGroup, std::string_view state);
    Result setState(int stateGroupID, int stateValueID);
    Result setCurrentLanguage(std::string_view language);

    /// Null for the channels without one.
    host::Ref<host::SceneObject> getEmitterObject(EAudioType type) const;
    const host::Ref<host::SceneObject>& globalObject() const { return mGlobalObject; }
    const host::Ref<host::sound::SoundListener>& listener() const { return mListener; }
    void SetDefaultAudioListener(const host::Ref<host::SceneObject>& object);

    void PlayFollowSound(std::string eventName, const host::Ref<host::SceneObject>& soundObj, host::Vec3 dir,
                         host::Ref<host::SceneObject> followObj);
    void StopFollowSound(std::string_view eventName, const host::Ref<host::SceneObject>& soundObj);
    /// The point of the record's segment nearest to the followed object; `pos` without a record or an object.
    host::Vec3 GetMoveEffectPos(int instanceId, host::Vec3 pos, const host::Ref<host::SceneObject>& followObj);
    host::Vec3 GetMoveEffectUp(int instanceId, host::Vec3 up) const;
    /// The projection of `line2` on the direction of `line1`; zero for a zero `line1`.
    static host::Vec3 VerticalPoint(host::Vec3 line1, host::Vec3 line2);

private:
    void onBanksReady();
    void setUpGlobalObject();
    host::Ref<host::SceneObject> emitter(const std::string& name) const;
    void pushVolume(EAudioType type);
    /// The object of the current music, or the music emitter once that is gone.
    host::Ref<host::SceneObject> musicObject() const;

    std::unordered_map<int, MoveSoundEffect> _moveSoundDic;
    host::Ref<host::gfx::Camera> _mainCamera;
    bool _initFlag = false;
    host::Ref<host::SceneObject> mGlobalObject;
    float _musicVolum = 1;
    float _audioVolum = 1;
    float _totalVolum = 1;
    float _voiceVolum = 1;
    float _soundSpd = 1;
    std::string _currMusicName;
    host::Ref<host::SceneObject> _currMusicObject;
    host::Ref<host::SceneObject> mMusicEmitter;
    host::Ref<host::SceneObject> mSfxEmitter;
    host::Ref<host::SceneObject> mEnvironmentEmitter;
    host::Ref<host::sound::SoundListener> mListener;
    std::shared_ptr<SoundBankLoader> _bankLoader;
    std::unordered_map<std::string, std::shared_ptr<BankObject>> _bankObjs;
    EventPreareAgentMgr _eventPrepareAgentMgr;
    host::Vec3 _projection{0};
};

/// Puts a listener on the camera that hears the game.
class SoundBankHelper {
public:
    /// A null camera is the main camera, else the first camera named "Main Camera". Nothing when it, or one of its
    /// children, has a listener already.
    static void AddAudioListenerToMainCamera(host::Ref<host::gfx::Camera> targetCamera, bool logWarning);
};

}  // namespace ovix::audio

/*
 * Runs AudioSystem against the host sound engine and checks what arrives there: banks,
 * preparations, voices with their fades, switches, states and bus volumes. The fixture takes the
 * AudioSystem singleton, writes a bank catalogue to disk and completes the global object's
 * template, so that init() finds its inputs in place. A play call returns a playing id, and the
 * tests use that id to look the voice up again in soundEngine(). The follow-sound and
 * default-listener tests work without init(); the others call it, two of them after spoiling or
 * deleting the catalogue.
 */
#include "resource/audio/audio_system.h"

#include "common/config/game_cfg.h"
#include "resource/tools/stub_provider.h"
#include "support/host_test.h"
#include "support/rig.h"

namespace ovix::audio {
namespace {

using host::sound::Curve;
using host::sound::Result;
using host::sound::soundEngine;
using host::sound::Voice;
using testing::ElementsAre;
using testing::HasSubstr;

// Each entry feeds an expectation below. Media 11 streams and 12 does not, so Ambience, which
// refers to both, counts as streaming while Hit does not; the streaming one stands second in
// Ambience, so looking at the first reference alone would miss it. "Unknown" is a field the reader
// has to tolerate, and the doubled backslash is JSON for a single one, which has to come out as a
// forward slash.
constexpr std::string_view catalogue = R"({"Catalogue": {"SoundBanks": [
    {"ShortName": "Init", "Path": "Init.bank"},
    {"ShortName": "Common", "Path": "Common.bank", "Unknown": 3,
     "Media": [{"Id": "11", "Streaming": true}, {"Id": "12", "Streaming": false}],
     "Events": [{"Name": "Ambience", "MediaRefs": [{"Id": "12"}, {"Id": "11"}]},
                {"Name": "Hit", "MediaRefs": [{"Id": "12"}]}]},
    {"ShortName": "UI", "Path": "Chinese\\UI.bank"}]}})";

class AudioSystemTest : public support::HostTest {
protected:
    std::shared_ptr<support::StubProvider> provider = support::StubProvider::install();
    AudioSystem& audio = AudioSystem::Instance();
    resource::AssetPtr globalTemplate;

    /// The catalogue, the global object's template and a main camera, as a device has them.
    void SetUp() override {
        writeCatalogue(catalogue);
        // The request comes first and finish() then completes it under the same asset name, so the
        // template is already loaded when a test calls init().
        globalTemplate = provider->GetAsset(AudioSystem::DefaultGlobalTemplate, nullptr, {});
        const auto original = host::SceneObject::createTemplate("SoundBankGlobal");
        // This component stands for the engine's start-up, which brings in the Init bank; that is
        // why Init shows up as loaded although the bank code only prepares the others.
        original->addComponent<host::sound::SoundStartup>();
        provider->finish(std::string(AudioSystem::DefaultGlobalTemplate), original);
        support::addMainCamera({0, 0, 0});
    }

    // Replaces the whole file, so a test can call it again before init() to override what SetUp
    // wrote. The parent folders are created first because the bank folder need not exist yet.
    void writeCatalogue(std::string_view text) {
        const base::Path path = base::Path(SoundBankLoader::bankFolder()) / "BankCatalogue.json";
        base::createParentFolders(path);
        base::writeFile(path, text);
    }

    host::Ref<host::SceneObject> musicEmitter() const { return audio.getEmitterObject(EAudioType::Music); }
};

TEST_F(AudioSystemTest, InitBringsUpBanksObjectsListenerAndTheVolumesSetBefore) {
    int ready = 0;
    audio.initCb = [&] { ++ready; };
    // Volume and speed set before init() must be remembered, not lost: the engine has no value for
    // them yet, and init() has to push them once it is ready.
    audio.setVolume(EAudioType::Music, 0.5f);
    audio.setSoundSpeed(1.5f);
    EXPECT_EQ(soundEngine().globalParameter("BGM_Volume"), std::nullopt) << "not before it is ready";
    EXPECT_EQ(audio.playSound("Hit"), 0u);

    audio.init();
    EXPECT_EQ(ready, 1);
    EXPECT_TRUE(audio.initAudioFinished());
    // Volumes go to the engine on a scale of 0 to 100, so 0.5 arrives as 50. The sound effect
    // volume was not touched here and arrives as its default of 100, while the play rate is passed
    // on unscaled.
    EXPECT_EQ(soundEngine().globalParameter("BGM_Volume"), 50);
    EXPECT_EQ(soundEngine().globalParameter("SFX_Volume"), 100);
    EXPECT_EQ(soundEngine().globalParameter("SoundPlayRate"), 1.5f);

    EXPECT_THAT(soundEngine().loadedBanks(), ElementsAre("Init")) << "the engine's start-up loads it";
    // Catalogue banks are prepared rather than loaded, in catalogue order and with Init left out.
    EXPECT_THAT(soundEngine().preparedBanks(), ElementsAre("Common.bank", "Chinese/UI.bank"));
    EXPECT_THAT(soundEngine().basePaths(),
                ElementsAre(common::GameCfg::PersistentDataPath() + "bundles/Assets/data/Audio/Banks/Android"));

    const auto global = audio.globalObject();
    ASSERT_TRUE(global);
    EXPECT_EQ(global->name(), "custom_SoundBankGlobal");
    // The music emitter hangs below the global object, so it shares that object's lifetime. Voice
    // has no emitter of its own, and asking for it gives an empty reference.
    EXPECT_EQ(musicEmitter()->transform().parent(), &global->transform());
    EXPECT_EQ(audio.getEmitterObject(EAudioType::Sfx)->name(), "SfxEmitter");
    EXPECT_FALSE(audio.getEmitterObject(EAudioType::Voice));

    const auto camera = host::gfx::Camera::main();
    EXPECT_EQ(audio.listener(), camera->sceneObject().getComponent<host::sound::SoundListener>());
    EXPECT_FALSE(camera->sceneObject().getComponent<host::sound::SoundObject>()->isEnvironmentAware);
    EXPECT_TRUE(audio.enabledAudio());
    EXPECT_THAT(infos(), testing::IsSupersetOf({"load bank data:Init", "SoundBankGlobal is not null"}));
}

TEST_F(AudioSystemTest, SoundsArePreparedOnceUnlessTheirMediaStream) {
    audio.init();
    // Has to be registered before the first play, since the outcome of a preparation is remembered
    // per event.
    soundEngine().missingEvents.insert("Gone");
    const host::sound::PlayingId hit = audio.playSound("Hit");
    EXPECT_EQ(soundEngine().voice(hit)->object, audio.getEmitterObject(EAudioType::Sfx));
    audio.playSound("Hit");
    EXPECT_NE(audio.playSound("Ambience"), 0u);
    EXPECT_EQ(audio.playSound("Gone"), 0u);
    EXPECT_EQ(audio.playSound("Gone"), 0u);
    EXPECT_EQ(audio.playSound(""), 0u);
    // Five names were played but only two preparations reached the engine. The second Hit reuses
    // the first preparation, Ambience streams and goes out unprepared, Gone is not tried again
    // after failing, and the empty name stops before the engine.
    EXPECT_THAT(soundEngine().preparations(), ElementsAre("+Hit", "+Gone"));

    // Fade times are held between 0 and 10000 ms: 20000 becomes 10000, and the -5 further down
    // becomes 0.
    audio.stopSound(hit, nullptr, 20000, Curve::Linear);
    EXPECT_EQ(soundEngine().voice(hit)->fadeMs, 10000);
    // Playing by numeric id bypasses preparation, so 42 leaves no entry in the list checked at the
    // end.
    const auto byId = audio.playSound(42u);
    audio.stopSound(byId, nullptr, -5, Curve::SCurve);
    EXPECT_EQ(soundEngine().voice(byId)->fadeMs, 0);
    EXPECT_EQ(soundEngine().voice(byId)->state, Voice::State::Stopped);

    audio.clearAudioResources();
    // Only what was really prepared is undone: Gone failed and Ambience was never prepared, so
    // neither gets a "-" entry.
    EXPECT_THAT(soundEngine().preparations(), ElementsAre("+Hit", "+Gone", "-Hit"));
}

TEST_F(AudioSystemTest, OneMusicAtATimeWithFades) {
    audio.init();
    const auto a = audio.playMusic("A");
    audio.pauseCurrentMusic();
    EXPECT_EQ(soundEngine().voice(a)->state, Voice::State::Paused);
    // A return of 0 does not mean failure here. No new voice is posted; the paused one goes back
    // to playing with a 200 ms fade.
    EXPECT_EQ(audio.playMusic("A"), 0u) << "the current music again resumes it";
    EXPECT_EQ(soundEngine().voice(a)->state, Voice::State::Playing);
    EXPECT_EQ(soundEngine().voice(a)->fadeMs, 200);

    const auto b = audio.playMusic("B");
    EXPECT_EQ(soundEngine().voice(a)->state, Voice::State::Stopped);
    EXPECT_EQ(soundEngine().voice(a)->fadeMs, 200);
    EXPECT_EQ(soundEngine().voice(a)->curve, Curve::Linear);
    EXPECT_EQ(audio.currMusicName(), "B");

    audio.stopMusic("A", nullptr, 0);
    EXPECT_EQ(audio.currMusicName(), "B") << "another name leaves the current music";
    EXPECT_EQ(audio.stopMusic("", nullptr, 0), Result::Fail);
    // The name matches the current music, so the stop also clears it, which is why the next
    // tryStopCurrentMusic() has nothing to act on and fails.
    EXPECT_EQ(audio.stopMusic("B", nullptr, 20000), Result::Success);
    EXPECT_EQ(soundEngine().voice(b)->fadeMs, 10000);
    EXPECT_EQ(audio.currMusicName(), "");
    EXPECT_EQ(audio.tryStopCurrentMusic(), Result::Fail);

    soundEngine().missingEvents.insert("Broken");
    EXPECT_EQ(audio.playMusic("Broken"), 0u);
    EXPECT_EQ(audio.currMusicName(), "Broken") << "a track that failed still becomes current";
}

TEST_F(AudioSystemTest, MusicOnItsOwnObjectIsStoppedThere) {
    audio.init();
    const auto stage = host::SceneObject::create("stage");
    // C plays on stage and D on the default emitter, so the stop for C has to be sent to the
    // object it was started on, not to the emitter.
    const auto c = audio.playMusic("C", stage);
    const auto d = audio.playMusic("D");
    EXPECT_EQ(soundEngine().voice(c)->state, Voice::State::Stopped) << "not left playing under the next track";

    const auto speaker = host::SceneObject::create("speaker");
    const auto e = audio.playMusic("E", speaker);
    EXPECT_EQ(soundEngine().voice(d)->state, Voice::State::Stopped);
    audio.pauseCurrentMusic();
    EXPECT_EQ(soundEngine().voice(e)->state, Voice::State::Paused);
    host::destroyImmediately(speaker);
    // Posted straight to the engine, so AudioSystem still regards E on the destroyed speaker as
    // current. This gives the fallback to the emitter a voice it can visibly pause.
    const auto onEmitter = soundEngine().postEvent("E", musicEmitter());
    audio.pauseCurrentMusic();
    EXPECT_EQ(soundEngine().voice(onEmitter)->state, Voice::State::Paused) << "the emitter once the object is gone";
}

TEST_F(AudioSystemTest, AnEnvironmentSoundPlaysAtItsObjectUntilStopped) {
    audio.init();
    const auto fire = host::SceneObject::create("campfire");
    fire->transform().setPosition({3, 0, 4});
    const auto id = audio.playSoundAtObjectPosition("Fire", fire);
    EXPECT_EQ(soundEngine().voice(id)->object, fire);
    EXPECT_EQ(soundEngine().registeredName(fire), "campfire");
    EXPECT_THAT(*soundEngine().position(fire), support::IsNear(host::Vec3(3, 0, 4)));

    // Without arguments this posts the StopSound event on the sound effect emitter and returns
    // that event's playing id, not the id of a stopped voice.
    const auto stop = audio.stopSound();
    EXPECT_EQ(soundEngine().voice(stop)->eventName, "StopSound");
    EXPECT_EQ(soundEngine().voice(stop)->object, audio.getEmitterObject(EAudioType::Sfx));
    EXPECT_FALSE(fire) << "stopping the environment sound destroys its object";
    EXPECT_EQ(audio.tryStopEnvironmentSound(), 0u);

    // The campfire is already gone, so both arguments are bad, yet only the name is reported: the
    // event name is checked before the object. The second call has a good name and reaches the
    // object check.
    audio.playSoundAtObjectPosition("", fire);
    audio.playSoundAtObjectPosition("Fire", nullptr);
    EXPECT_THAT(errors(), ElementsAre("playSoundAtObjectPosition eventName is null.",
                                      "playSoundAtObjectPosition gameObj is null"));
}

TEST_F(AudioSystemTest, SwitchesStatesAndLanguage) {
    audio.init();
    EXPECT_EQ(audio.setSwitch(AudioDefine::SWITCH_GROUP_MATERIAL, ""), Result::Fail);
    EXPECT_THAT(errors(), ElementsAre("没有传Switch参数"));
    EXPECT_EQ(audio.setSwitch(AudioDefine::SWITCH_GROUP_MATERIAL, AudioDefine::SWITCH_GROUP_MATERIAL_WOOD),
              Result::Success);
    EXPECT_EQ(soundEngine().switchOf(audio.globalObject(), "Material_Fs"), "Fs_Wood");
    // Numeric groups and states are turned into decimal text, so 3 and 4 reach the engine as "3"
    // and "4".
    EXPECT_EQ(audio.setState(3, 4), Result::Success);
    EXPECT_EQ(soundEngine().stateOf("3"), "4");
    EXPECT_EQ(audio.setCurrentLanguage(""), Result::Fail);
    EXPECT_EQ(audio.setCurrentLanguage("Chinese"), Result::Success);

    // The threshold lies between these two values: 0.001 still counts as silent, and 0.002 enables
    // playing again.
    audio.setVolume(EAudioType::Sfx, 0.001f);
    EXPECT_FALSE(audio.enablePlaySound());
    audio.setVolume(EAudioType::Sfx, 0.002f);
    EXPECT_TRUE(audio.enablePlaySound());

    const auto emitter = host::SceneObject::create("emitter");
    // A null listener stands for the system's own listener, and the volume is capped, so 250
    // arrives as 100.
    audio.setObjectOutputBusVolume(emitter, nullptr, 250);
    EXPECT_EQ(soundEngine().outputBusVolume(emitter, &audio.listener()->sceneObject()), 100);
}

TEST_F(AudioSystemTest, WithoutCameraOrCatalogueItIsReadyAllTheSame) {
    // The camera that SetUp added must go before init(), because init() puts the listener on the
    // main camera.
    host::destroyImmediately(&host::gfx::Camera::main()->sceneObject());
    writeCatalogue("{ not json");
    audio.init();
    EXPECT_TRUE(audio.initAudioFinished());
    EXPECT_EQ(errors().size(), 1u) << "the parse error";
    EXPECT_FALSE(audio.enabledAudio());
    // With no listener there is nothing to enable; this call and the bus volume call below only
    // have to get through without one.
    audio.setEnabledAudio(true);
    const auto emitter = host::SceneObject::create("emitter");
    audio.setObjectOutputBusVolume(emitter, emitter, 50);
    EXPECT_FALSE(audio.listener());
}

TEST_F(AudioSystemTest, AMissingCatalogueIsLogged) {
    // Removes the file SetUp wrote, so init() takes the missing-file path instead of the
    // parse-error path.
    std::filesystem::remove(base::Path(SoundBankLoader::bankFolder()) / "BankCatalogue.json");
    audio.init();
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("can't find audio config file:")));
    EXPECT_TRUE(audio.initAudioFinished());
    EXPECT_TRUE(soundEngine().preparedBanks().empty());
}

TEST_F(AudioSystemTest, DestroyStopsAndForgetsButStaysReady) {
    audio.init();
    const auto music = audio.playMusic("Theme");
    audio.playSound("Hit");
    const auto global = audio.globalObject();
    audio.destroy();
    EXPECT_EQ(soundEngine().voice(music)->state, Voice::State::Stopped);
    // Events are unprepared in the order they were prepared, and Theme shows that music goes
    // through the same preparation as sounds.
    EXPECT_THAT(soundEngine().preparations(), ElementsAre("+Theme", "+Hit", "-Theme", "-Hit"));
    EXPECT_FALSE(global);
    EXPECT_FALSE(audio.globalObject());
    EXPECT_TRUE(audio.initAudioFinished());
}

TEST_F(AudioSystemTest, FollowSoundsStayOnTheirSegment) {
    const auto sound = host::SceneObject::create("sound");
    const auto hero = host::SceneObject::create("hero");
    // The segment runs from the sound's position at this call, the origin, to (10, 0, 0). Moving
    // the sound and calling again must not replace it, or the positions expected below would
    // differ.
    audio.PlayFollowSound("River", sound, {10, 0, 0}, hero);
    sound->transform().setPosition({1, 1, 1});
    audio.PlayFollowSound("Other", sound, {0, 5, 0}, hero);
    const int id = sound.instanceId();
    struct Case {
        host::Vec3 follower, expected;
    };
    // The follower is projected onto the segment and held to its ends: (4, 3, 0) drops to (4, 0,
    // 0), (-2, 5, 0) falls before the start and gives (0, 0, 0), and (15, 0, 0) passes the end and
    // gives (10, 0, 0).
    for (const Case& each : {Case{{4, 3, 0}, {4, 0, 0}}, Case{{-2, 5, 0}, {0, 0, 0}}, Case{{15, 0, 0}, {10, 0, 0}}}) {
        hero->transform().setPosition(each.follower);
        EXPECT_THAT(audio.GetMoveEffectPos(id, {7, 7, 7}, hero), support::IsNear(each.expected))
            << host::toText(each.follower);
    }
    // Without a follower the position passed in comes back unchanged, as it does after
    // StopFollowSound() below.
    EXPECT_THAT(audio.GetMoveEffectPos(id, {7, 7, 7}, nullptr), support::IsNear(host::Vec3(7, 7, 7)));
    // The segment's unit direction replaces the vector passed in: (10, 0, 0) becomes (1, 0, 0).
    EXPECT_THAT(audio.GetMoveEffectUp(id, {0, 1, 0}), support::IsNear(host::Vec3(1, 0, 0)));

    audio.StopFollowSound("", sound);
    EXPECT_THAT(audio.GetMoveEffectPos(id, {7, 7, 7}, hero), support::IsNear(host::Vec3(7, 7, 7)));

    const auto still = host::SceneObject::create("still");
    still->transform().setPosition({2, 0, 0});
    audio.PlayFollowSound("Hum", still, {0, 0, 0}, hero);
    EXPECT_THAT(audio.GetMoveEffectPos(still.instanceId(), {7, 7, 7}, hero), support::IsNear(host::Vec3(2, 0, 0)))
        << "a zero segment keeps the sound at its start";
    // A zero vector has no direction to project on, so the result must be zero and not the outcome
    // of dividing by a zero length.
    EXPECT_THAT(AudioSystem::VerticalPoint({0, 0, 0}, {1, 2, 3}), support::IsNear(host::Vec3(0)));
}

TEST_F(AudioSystemTest, TheDefaultListenerMovesToTheGivenObject) {
    const auto first = host::SceneObject::create("first");
    const auto second = host::SceneObject::create("second");
    // The test gives neither object a SoundListener. The second call must also withdraw the first
    // listener, since just one may remain registered as default.
    audio.SetDefaultAudioListener(first);
    audio.SetDefaultAudioListener(second);
    EXPECT_THAT(host::sound::SoundListener::defaultListeners(),
                ElementsAre(second->getComponent<host::sound::SoundListener>()));
}

}  // namespace
}  // namespace ovix::audio

/*
 * Checks what the sound engine records about events, objects, switches and listeners. The tests
 * make their calls on the engine that soundEngine() returns and then read its state back. A
 * playing id ties a posted event to its voice, whose state later actions change. The last two
 * tests go through components instead, which start the engine or enter and leave the list of
 * default listeners.
 */
#include "host/sound/sound_engine.h"

#include "host/sound/sound_components.h"
#include "support/host_test.h"

namespace host::sound {
namespace {

using testing::ElementsAre;

class SoundEngineTest : public support::HostTest {};

TEST_F(SoundEngineTest, KeepsThePostedVoicesAndWhatWasDoneToThem) {
    SoundEngine& engine = soundEngine();
    const auto emitter = SceneObject::create("emitter");
    const PlayingId a = engine.postEvent("A", emitter);
    const PlayingId b = engine.postEvent(17u, emitter);
    EXPECT_NE(a, 0u);
    EXPECT_NE(b, a);
    // Id 0 stands for no voice: an empty name, a null emitter and an event listed in missingEvents
    // all give it.
    EXPECT_EQ(engine.postEvent("", emitter), 0u);
    EXPECT_EQ(engine.postEvent("A", nullptr), 0u);
    engine.missingEvents.insert("Gone");
    EXPECT_EQ(engine.postEvent("Gone", emitter), 0u);

    // An action matches on event and object together. Voice a was posted on this emitter, so the
    // pause reaches it, while the stop below names another object, finds nothing and fails.
    EXPECT_EQ(engine.executeActionOnEvent("A", EventAction::Pause, emitter, 200, Curve::Linear), Result::Success);
    EXPECT_EQ(engine.voice(a)->state, Voice::State::Paused);
    EXPECT_EQ(engine.executeActionOnEvent("A", EventAction::Stop, SceneObject::create("other"), 0, Curve::Linear),
              Result::Fail);
    // The voice counts as stopped at once, even with a fade of 300 ms, and can still be looked up
    // by its id.
    engine.stopPlayingId(b, 300, Curve::SCurve);
    EXPECT_EQ(engine.voice(b)->state, Voice::State::Stopped);
    EXPECT_EQ(engine.voice(b)->fadeMs, 300);
    engine.stopAll();
    EXPECT_EQ(engine.voice(a)->state, Voice::State::Stopped);

    const std::vector<std::string> events{"A", "Gone"};
    // A failing batch is not rolled back: A stays prepared, and the log below holds the attempt
    // for the missing event too.
    EXPECT_EQ(engine.prepareEvents(events), Result::Fail) << "one of them is missing";
    EXPECT_TRUE(engine.isPrepared("A"));
    EXPECT_EQ(engine.unprepareEvents(std::span(events).first(1)), Result::Success);
    EXPECT_FALSE(engine.isPrepared("A"));
    EXPECT_THAT(engine.preparations(), ElementsAre("+A", "+Gone", "-A"));
}

TEST_F(SoundEngineTest, KnowsObjectsSwitchesAndParameters) {
    SoundEngine& engine = soundEngine();
    const auto object = SceneObject::create("crate");
    object->transform().setPosition({1, 2, 3});
    EXPECT_EQ(engine.setObjectPosition(object), Result::Fail) << "not registered";
    EXPECT_EQ(engine.registerObject(object, "crate"), Result::Success);
    // The same call failed before registration, so an object must be registered before its
    // position is set.
    EXPECT_EQ(engine.setObjectPosition(object), Result::Success);
    EXPECT_THAT(*engine.position(object), support::IsNear(Vec3(1, 2, 3)));
    EXPECT_EQ(engine.registeredName(object), "crate");
    EXPECT_EQ(engine.unregisterObject(object), Result::Success);
    EXPECT_EQ(engine.registeredName(object), "");

    engine.setSwitch("Material", "Wood", object);
    // Numeric ids are stored under their decimal text, which is why 4u is read back as "4" below.
    engine.setSwitch(4u, 5u, object);
    engine.setState("Stage", "Boss");
    engine.setGlobalParameter("BGM_Volume", 50);
    EXPECT_EQ(engine.switchOf(object, "Material"), "Wood");
    EXPECT_EQ(engine.switchOf(object, "4"), "5");
    EXPECT_EQ(engine.stateOf("Stage"), "Boss");
    EXPECT_EQ(engine.globalParameter("BGM_Volume"), 50);
    // A parameter that was never set gives nullopt, which keeps it apart from one set to 0.
    EXPECT_EQ(engine.globalParameter("SFX_Volume"), std::nullopt);
    EXPECT_EQ(engine.setCurrentLanguage(""), Result::Fail);
    EXPECT_EQ(engine.platformFolderName(), "Android");
}

TEST_F(SoundEngineTest, ATemplateCopyWithTheStartupComponentStartsTheEngineOnce) {
    int starts = 0;
    // The loader must be in place before the first copy is made, because that copy starts the
    // engine. The second finds it started and does not call the loader again.
    soundEngine().initBankLoader = [&] { ++starts; };
    const auto original = SceneObject::createTemplate("global");
    original->addComponent<SoundStartup>();
    EXPECT_EQ(starts, 0) << "a template is never active";
    instantiate(original);
    instantiate(original);
    EXPECT_EQ(starts, 1);
    EXPECT_TRUE(soundEngine().isStarted());
}

TEST_F(SoundEngineTest, DefaultListenersComeAndGo) {
    const auto first = SoundListener::addTo(*SceneObject::create("camera"));
    const auto second = SoundListener::addTo(*SceneObject::create("hero"));
    EXPECT_TRUE(first->sceneObject().getComponent<SoundObject>()) << "a listener is a sound object";
    first->setDefaultListener(true);
    second->setDefaultListener(true);
    EXPECT_THAT(SoundListener::defaultListeners(), ElementsAre(first, second));
    first->setDefaultListener(false);
    EXPECT_FALSE(first->isDefaultListener());
    // The second listener is never switched off by hand; destroying its object has to take it out
    // of the list.
    destroyImmediately(&second->sceneObject());
    EXPECT_TRUE(SoundListener::defaultListeners().empty());
}

}  // namespace
}  // namespace host::sound

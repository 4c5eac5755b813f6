/*
 * Exercises the bank code below AudioSystem directly: single banks with their queued events, the
 * loader that fills its bank table from the catalogue, and the agents that prepare events. A bank
 * holds an event back until it is loaded and then posts it to the engine, while the loader finds
 * banks by name and builds platform-dependent paths. Completion callbacks matter throughout, since
 * start-up waits for them: they have to run even for unknown banks or a broken catalogue. Results
 * are read from soundEngine() and the captured log.
 */
#include "resource/audio/sound_bank_loader.h"

#include "base/enum_text.h"
#include "host/app/application.h"
#include "resource/audio/audio_system.h"
#include "support/host_test.h"

namespace ovix::audio {
namespace {

using host::sound::soundEngine;
using testing::ElementsAre;

class SoundBankTest : public support::HostTest {
protected:
    SoundBankLoader loader;
    host::Ref<host::SceneObject> emitter = host::SceneObject::create("emitter");
};

TEST_F(SoundBankTest, EventsGoOutOnceTheirBankIsInAndOnlyOnce) {
    // Made with make_shared and given the fixture's loader by hand, so this bank is not in the
    // loader's table and no catalogue is involved.
    auto bank = std::make_shared<BankObject>("Combat", loader);
    bank->setPath("Chinese\\Combat.bank");
    EXPECT_EQ(bank->path(), "Chinese/Combat.bank");

    const auto first = bank->playEvent("Slash", emitter);
    EXPECT_TRUE(bank->isReady()) << "a bank that was never asked for loads for its first event";
    EXPECT_THAT(soundEngine().loadedBanks(), ElementsAre("Chinese/Combat.bank"));
    EXPECT_NE(first->playingId(), 0u);
    const auto second = bank->playEvent("Block", emitter);
    EXPECT_NE(second->playingId(), 0u) << "posted at once on a bank that is in";
    // Event ids are separate from the engine's playing ids and count downwards: 4294967294 for the
    // first event, 4294967293 for the next.
    EXPECT_EQ(first->eventId(), 4294967294u);
    EXPECT_EQ(second->eventId(), 4294967293u);

    // A null callback is allowed. The bank is already in, so running its completion again must not
    // repost Slash and Block; the engine keeps two voices, not four.
    bank->loadBank(nullptr, false);
    EXPECT_EQ(soundEngine().voices().size(), 2u) << "finishing again posts nothing twice";

    // Kept beforehand because stopEvent() resets the event's playing id to 0, after which the
    // voice could no longer be looked up. Stopping also takes the event off its bank, leaving only
    // Slash.
    const auto playing = second->playingId();
    second->stopEvent();
    EXPECT_EQ(second->playingId(), 0u);
    EXPECT_EQ(soundEngine().voice(playing)->state, host::sound::Voice::State::Stopped);
    EXPECT_EQ(bank->audioEvents().size(), 1u);
}

TEST_F(SoundBankTest, TheCatalogueGivesOneBankANameAndMarksInitInWithoutLoadingIt) {
    const base::Path path = base::Path(SoundBankLoader::bankFolder()) / "BankCatalogue.json";
    base::createParentFolders(path);
    // UI is listed twice. The later path wins but the entry keeps its first place, so the table
    // reads Init, UI, Combat, with UI.bank for UI.
    base::writeFile(path, std::string_view(R"({"Catalogue": {"SoundBanks": [
        {"ShortName": "Init", "Path": "Init.bank"}, {"ShortName": "UI", "Path": "old.bank"},
        {"ShortName": "Combat", "Path": "Combat.bank"}, {"ShortName": "UI", "Path": "UI.bank"}]}})"));
    bool ready = false;
    loader.initBanks([&] { ready = true; });
    EXPECT_TRUE(ready);

    std::vector<std::string> banks;
    for (const auto& [name, bank] : loader.banks()) banks.push_back(name + ":" + bank->path());
    EXPECT_THAT(banks, ElementsAre("Init:Init.bank", "UI:UI.bank", "Combat:Combat.bank"));
    EXPECT_TRUE(loader.banks().at("Init")->isReady());
    EXPECT_FALSE(loader.banks().at("UI")->isReady());
    EXPECT_TRUE(soundEngine().loadedBanks().empty()) << "the engine's start-up loads Init";
    EXPECT_THAT(infos(), ElementsAre("load bank data:Init"));

    // Init already counts as ready, so loadAllBanks() passes over it and loads just the other two.
    loader.loadAllBanks();
    EXPECT_THAT(soundEngine().loadedBanks(), ElementsAre("UI.bank", "Combat.bank"));
    bool loaded = false;
    // An unknown name must still call back, or whoever waits for the bank would never go on.
    loader.loadBank(
        "Missing", [&] { loaded = true; }, true);
    EXPECT_TRUE(loaded);
}

TEST_F(SoundBankTest, ACorruptCatalogueIsLoggedAndTheBanksStillComeUp) {
    const base::Path path = base::Path(SoundBankLoader::bankFolder()) / "BankCatalogue.json";
    base::createParentFolders(path);
    // Three ways to be corrupt: text cut off in the middle of a key, valid JSON with a number
    // where the bank list belongs, and bytes that are not UTF-8. Each has to log an error, leave
    // the table empty and still call back.
    for (const std::string_view text : {R"({"Catalogue": {"SoundBanks": [{"ShortName": "UI", "Path)",
                                        R"({"Catalogue": {"SoundBanks": 7}})", "\xff\xfe"}) {
        base::writeFile(path, text);
        bool ready = false;
        loader.initBanks([&] { ready = true; });
        EXPECT_TRUE(ready) << text;
        EXPECT_TRUE(loader.banks().empty()) << text;
    }
    EXPECT_EQ(errors().size(), 3u);
}

TEST_F(SoundBankTest, TheLoaderFindsNoEventsSinceNothingMapsThem) {
    EXPECT_EQ(loader.playEvent("Slash", emitter), 0u);
    EXPECT_THAT(warnings(), ElementsAre("can't find event name:Slash"));
    EXPECT_FALSE(loader.hasReady("Slash"));
    // This is the first id a bank event would get, but this loader has posted none, so there is
    // nothing to stop.
    EXPECT_FALSE(loader.stopEvent(4294967294u));
    EXPECT_EQ(loader.getEventDuration("Slash"), -1);
    EXPECT_EQ(loader.getFilePath("a.bank"), "Assets/data/Audio/Banks/Android/a.bank");
    // The platform is read at each call, so the same loader switches folder without being set up
    // again.
    host::application().platform = host::Platform::IOS;
    EXPECT_EQ(loader.getFilePath("a.bank"), "Assets/data/Audio/Banks/iOS/a.bank");

    int calls = 0;
    // An empty list and a list of unknown names both call back exactly once.
    loader.initAllBanks({}, [&] { ++calls; });
    loader.initAllBanks({"A", "B"}, [&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(SoundBankTest, BankFilesAreWindowsOnesOnlyForTheWindowsPlayerAndEditor) {
    struct Case {
        host::Platform platform;
        bool editor;
        std::string folder;
    };
    // The folder follows the platform alone: the editor flag changes nothing, and platforms
    // without a folder of their own, such as macOS and Linux, use the Android one.
    for (const Case& c : std::vector<Case>{{host::Platform::Windows, false, "Windows"},
                                           {host::Platform::Windows, true, "Windows"},
                                           {host::Platform::MacOS, true, "Android"},
                                           {host::Platform::Linux, true, "Android"},
                                           {host::Platform::MacOS, false, "Android"},
                                           {host::Platform::Linux, false, "Android"},
                                           {host::Platform::Android, false, "Android"},
                                           {host::Platform::IOS, false, "iOS"}}) {
        host::application().platform = c.platform;
        host::application().isEditor = c.editor;
        EXPECT_EQ(loader.getFilePath("a.bank"), "Assets/data/Audio/Banks/" + c.folder + "/a.bank")
            << base::enumName(c.platform) << (c.editor ? " editor" : " player");
    }
}

TEST_F(SoundBankTest, AgentsPrepareOnceAndAgainAfterUnloading) {
    EventPreareAgentMgr agents;
    soundEngine().missingEvents.insert("Broken");
    EXPECT_FALSE(agents.prepareEvent(""));
    EXPECT_TRUE(agents.prepareEvent("A"));
    EXPECT_TRUE(agents.prepareEvent("B"));
    EXPECT_TRUE(agents.prepareEvent("A"));
    EXPECT_FALSE(agents.prepareEvent("Broken"));
    // The failed state is remembered, so this second attempt returns false without asking the
    // engine again; the list below holds a single "+Broken".
    EXPECT_FALSE(agents.prepareEvent("Broken"));
    EXPECT_EQ(agents.agent("Broken")->agentState(), EAgentState::EAS_Failed);

    // Unloads A alone, and B stays prepared. The agent itself remains in the table as unloaded,
    // which allows the next prepareEvent() to prepare it anew, unlike a failed one.
    agents.unloadPrepareAgent("A");
    EXPECT_EQ(agents.agent("A")->agentState(), EAgentState::EAS_Unloaded);
    EXPECT_TRUE(soundEngine().isPrepared("B"));
    EXPECT_TRUE(agents.prepareEvent("A")) << "an unprepared event can be prepared again";

    // Once registered this way, the event counts as prepared without the engine being asked:
    // prepareEvent() returns true and no "+Stream" is recorded.
    agents.regHasStreamEvent("Stream", false);
    EXPECT_TRUE(agents.prepareEvent("Stream"));
    EXPECT_THAT(soundEngine().preparations(), ElementsAre("+A", "+B", "+Broken", "-A", "+A"));

    // Unlike unloading one agent, this also drops the agents, so looking up A finds nothing.
    agents.unloadAllAgent();
    EXPECT_FALSE(agents.agent("A"));
    EXPECT_FALSE(soundEngine().isPrepared("A"));
}

}  // namespace
}  // namespace ovix::audio

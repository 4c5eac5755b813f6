/*
 * Covers the core services: logging, singletons tied to scene objects, the per-frame updater, id
 * allocation, object lookup and the video player factory. Several of them live on objects the host
 * can destroy, so the tests destroy these and check that the next access builds them again. The
 * updater is driven by real frames while its list of tickers is changed from within a pass.
 */
#include "common/core/global_object.h"
#include "common/core/global_updater.h"
#include "common/core/id_generator.h"
#include "common/core/loger.h"
#include "common/core/singleton_behaviour.h"
#include "common/core/utility.h"
#include "common/core/video_player.h"
#include "common/types.h"
#include "host/app/application.h"
#include "support/host_test.h"

namespace sample {

class Director : public Engine::SingletonBehaviour<Director> {
public:
    bool sawItself = false;

protected:
    void onCreate() override {
        BehaviourBase::onCreate();
        // Checks that me() already gives this instance while it is being created, so code in
        // onCreate can use it without making a second one.
        sawItself = me() == this;
    }
};

}  // namespace sample

namespace {

using namespace ovix::common;
using testing::ElementsAre;

class CoreServices : public support::HostTest {
protected:
    CoreServices() { registerTypes(); }
};

TEST_F(CoreServices, TheLogMaskSilencesOnlyTheUnformattedCalls) {
    // The level acts as a mask: with only the warning bit set, even LogError is silent. The
    // formatted calls below ignore it.
    Loger::logLevel = Loger::LogLevel_Warning.load();
    Loger::Log("quiet");
    // Unformatted text is logged as it stands, so braces in it are not a pattern.
    Loger::LogWarning("{braces}");
    Loger::LogError("quiet");
    Loger::Info("{1} {0}", 1, true);
    // Braces that come from an argument are not expanded again.
    Loger::Error("{0}", "{outside}");

    EXPECT_THAT(infos(), ElementsAre("True 1"));
    EXPECT_THAT(warnings(), ElementsAre("{braces}"));
    EXPECT_THAT(errors(), ElementsAre("{outside}"));
    EXPECT_THROW(Loger::Warning("{0}"), base::FormatError);
}

TEST_F(CoreServices, ASingletonBehaviourComesBackAfterItsObjectIsDestroyed) {
    const auto first = sample::Director::me();
    EXPECT_EQ(first->name(), "Singleton_Director");
    EXPECT_TRUE(first->sawItself);
    EXPECT_FALSE(first->usesGuiLayout);
    // The object is kept outside the active scene.
    EXPECT_NE(first->sceneObject().scene(), host::Scene::active());
    EXPECT_EQ(sample::Director::me(), first);

    host::destroyImmediately(&first->sceneObject());
    EXPECT_TRUE(sample::Director::me());
}

TEST_F(CoreServices, TheGlobalObjectIsAdoptedAndMadeAgain) {
    const auto authored = host::SceneObject::create("_GlobalObject");
    // An object that already has the name is adopted rather than duplicated, and it leaves the
    // active scene.
    EXPECT_EQ(GlobalObject::GlobalObj(), authored);
    EXPECT_NE(authored->scene(), host::Scene::active());
    // Adding a component that is already there returns the existing one, so there is a single
    // updater.
    EXPECT_EQ(GlobalUpdater::updater(), GlobalObject::AddComponent<GlobalUpdater>());

    GlobalObject::destroy();
    // While playing, destruction waits for the end of the frame; when not playing, as below, it is
    // immediate.
    EXPECT_TRUE(authored);
    runFrames();
    EXPECT_FALSE(authored);
    EXPECT_EQ(GlobalUpdater::updater()->name(), "_GlobalObject");

    host::application().isPlaying = false;
    GlobalObject::destroy();
    EXPECT_FALSE(host::SceneObject::find("_GlobalObject"));
}

TEST_F(CoreServices, TheUpdaterSeesChangesMadeDuringItsPass) {
    struct Ticker : ICustomUpdate {
        Ticker(std::string& trace, char letter) : trace(trace), letter(letter) {}
        void updateCustom() override {
            trace += letter;
            // Clears the action before calling it, so it runs once even if it throws.
            if (once) std::exchange(once, {})();
        }
        std::string& trace;
        char letter;
        std::function<void()> once;
    };
    std::string trace;
    const auto a = std::make_shared<Ticker>(trace, 'a'), b = std::make_shared<Ticker>(trace, 'b');
    const auto nextPass = [&] {
        runFrames();
        return std::exchange(trace, "");
    };
    // The null entry is skipped, and b is called twice because it is registered twice.
    for (const auto& ticker : {b, a, std::shared_ptr<Ticker>(), b}) GlobalUpdater::AddUpdate(ticker);
    EXPECT_EQ(nextPass(), "bab");

    // During its call a removes one b and adds c. In that pass c is called and the remaining b is
    // not; the next pass settles into a, b, c.
    a->once = [&] {
        GlobalUpdater::RemoveUpdate(b);
        GlobalUpdater::AddUpdate(std::make_shared<Ticker>(trace, 'c'));
    };
    EXPECT_EQ(nextPass(), "bac");
    EXPECT_EQ(nextPass(), "abc") << "one removal takes the first registration";

    b->once = [] { throw base::Error("boom"); };
    // An error ends the pass, so c misses this one, but everything stays registered for the next.
    EXPECT_EQ(nextPass(), "ab");
    EXPECT_EQ(nextPass(), "abc");
}

TEST(IDGenerator, HandsOutTheLowestFreeId) {
    ovix::IDGenerator ids;
    // Braced initialisers are evaluated from left to right, so the ids appear in the order they
    // were handed out.
    const auto next = [&] { return std::vector{ids.generateID(), ids.generateID()}; };
    ids.addID(2);
    EXPECT_THAT(next(), ElementsAre(1, 3));
    // Ids start at 1, so removing 0 must not make it available.
    ids.removeID(0);
    ids.removeID(2);
    EXPECT_THAT(next(), ElementsAre(2, 4));
    ids.clear();
    EXPECT_THAT(next(), ElementsAre(1, 2));
}

TEST_F(CoreServices, UtilityFindsObjectsAndValues) {
    const auto object = host::SceneObject::create();
    object->setActive(false);
    // The lookup has to find inactive objects as well.
    EXPECT_EQ(ovix::Utility::FindObjectFromInstanceID(object.instanceId()), object);
    EXPECT_FALSE(ovix::Utility::FindObjectFromInstanceID(0));

    const base::ValueMap values{{"hp", 7}};
    EXPECT_EQ(ovix::Utility::getDicValue(values, "hp", -1), 7);
    EXPECT_EQ(ovix::Utility::getDicValue(values, "mp", -1), -1);
}

TEST_F(CoreServices, VideoPlayersComeFromTheFactory) {
    using namespace ovix::video_player;
    // Without a factory there is no player, and the result is null rather than an error.
    EXPECT_FALSE(VideoPlayerMgr::Instance().createPlayer());
    VideoPlayerMgr::Instance().fnCreateVideo = [] { return std::make_shared<VideoPlayer>(); };
    EXPECT_TRUE(VideoPlayerMgr::Instance().createPlayer());
    EXPECT_EQ(VideoPlayerMgr::getVideoPath(), dataFolder().string() + "/bundles/Assets/data/videos/");
}

}  // namespace

/*
 * Runs coroutines frame by frame and checks when each one resumes, and what ends it early.
 * Routines append their name and the current frame to a shared trace, so one string shows both
 * order and timing. A final test checks that typed preferences work when their file is damaged.
 */
#include "base/format.h"
#include "host/app/clock.h"
#include "host/app/preferences.h"
#include "host/scene/behaviour.h"
#include "support/host_test.h"

namespace {

using namespace host;
using testing::ElementsAre;
using testing::HasSubstr;

struct Routines : support::HostTest {
    void note(std::string_view what) { trace += base::format("{0}@{1} ", what, host::clock().frameCount()); }

    // The name is taken by value because the routine outlives the call; a reference to the
    // caller's temporary would dangle after the first wait.
    Routine waitFor(std::string name, Wait wait) {
        co_yield wait;
        note(name);
    }
    Routine failing() {
        note("inner");
        co_yield nextFrame;
        throw base::Error("boom");
    }
    // The unnamed pointer lives in the routine's frame, so its use count shows whether that frame
    // was freed.
    Routine stopping(Routine* victim, std::shared_ptr<int>) {
        co_yield nextFrame;
        // The handle is read only after the first wait, by when the caller has assigned it.
        // Stopping does not cut the current step short: "stopped" is still noted, and the routine
        // ends at its next wait.
        std::exchange(*victim, nullptr).stop();
        note("stopped");
        co_yield nextFrame;
        note("never");
    }

    std::string trace;
};

TEST_F(Routines, EachWaitEndsOnItsFrame) {
    host::clock().timeScale = 0.5f;
    const auto operation = std::make_shared<Operation>();
    startRoutine(waitFor("end", endOfFrame));
    startRoutine(waitFor("frame", nextFrame));
    startRoutine(waitFor("scaled", waitSeconds(1)));
    startRoutine(waitFor("operation", operation));
    runFrames(5);
    operation->complete();
    runFrames(130);
    // "end" was started first but waits for the end of frame 1. The operation completes after five
    // frames and resumes on the sixth. At half speed, one second takes 120 frames.
    EXPECT_EQ(trace, "frame@1 end@1 operation@6 scaled@120 ");
}

TEST_F(Routines, ANestedRoutineThatThrowsResumesItsParentAtOnce) {
    startRoutine(waitFor("outer", waitFor("middle", failing())));
    runFrames(2);
    // The first step runs on starting, at frame 0. The error is logged, and both outer routines go
    // on within frame 1.
    EXPECT_EQ(trace, "inner@0 middle@1 outer@1 ");
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("boom")));
}

TEST_F(Routines, ARoutineMayStopItselfOrItsParent) {
    const auto argument = std::make_shared<int>();
    Routine self, parent;
    self = startRoutine(stopping(&self, argument));
    parent = startRoutine(waitFor("never", stopping(&parent, argument)));
    runFrames(3);
    EXPECT_EQ(trace, "stopped@1 stopped@1 ");
    EXPECT_EQ(argument.use_count(), 1);
}

TEST_F(Routines, EndWithTheirObjectButNotWhenMerelyDisabled) {
    std::vector<Ref<Behaviour>> owners;
    for (const char* name : {"disabled", "inactive", "destroyed"}) {
        owners.push_back(SceneObject::create()->addComponent<Behaviour>());
        owners.back()->startRoutine(waitFor(name, nextFrame));
    }
    owners[0]->setEnabled(false);
    owners[1]->sceneObject().setActive(false);
    destroyImmediately(owners[2]);
    runFrames();
    // Disabling the component leaves its routine running; deactivating its scene object or
    // destroying it ends the routine.
    EXPECT_EQ(trace, "disabled@1 ");
}

using Preferences = support::HostTest;

TEST_F(Preferences, AreKeptByTypeAndSurviveADamagedFile) {
    base::writeFile(dataFolder() / "preferences.json", "{\"cut");
    preferences::setInt("count", 3);
    preferences::setText("lang", "cn");
    EXPECT_EQ(preferences::getInt("count"), 3);
    // The key holds text, so asking for a number gives the fallback.
    EXPECT_EQ(preferences::getInt("lang", -1), -1);
    EXPECT_EQ(preferences::getText("lang"), "cn");
    EXPECT_FALSE(preferences::has("cut"));
}

}  // namespace

/*
 * Follows routines frame by frame through a shared queue, free-running starts and temporary
 * executors. Test routines add a name and step number to a trace, and a bar marks each frame
 * boundary, so an expected text shows exactly which step ran in which frame. Queued routines run
 * one after another, and the next begins in the frame in which the previous one ends, fails or is
 * stopped.
 */
#include "common/core/routine_executor.h"

#include "support/host_test.h"

namespace {

using host::Routine;
using testing::ElementsAre;
using testing::HasSubstr;

class RoutineExecutorTest : public support::HostTest {
protected:
    /// Notes `name` and its step's number, a step a frame, and calls `atEnd` in the last.
    Routine steps(std::string name, int count, std::function<void()> atEnd = {}) {
        for (int step = 1; step <= count; ++step) {
            trace += name + std::to_string(step);
            // The last step does not yield, so the routine ends in the frame of that step and a
            // successor can start in the same frame.
            if (step < count) co_yield host::nextFrame;
        }
        if (atEnd) atEnd();
    }
    // Wraps a routine in another, to show that queueing and stopping also work through nesting.
    static Routine around(Routine inner) { co_yield inner; }

    /// The trace so far and that of `frames` more frames, with a "|" before each.
    std::string traceAfter(int frames) {
        for (int i = 0; i < frames; ++i) {
            trace += '|';
            runFrames();
        }
        return trace;
    }

    std::string trace;
};

TEST_F(RoutineExecutorTest, QueuedRoutinesFollowWithoutAGapEvenAfterAThrow) {
    RoutineExecutor::DoStartRoutineQueue(around(steps("a", 2)));
    RoutineExecutor::DoStartRoutineQueue(steps("b", 2, [] { throw base::Error("boom"); }));
    RoutineExecutor::DoStartRoutineQueue(steps("c", 2));
    // b1 shares a frame with a2, and c1 follows b2 although b throws at its end: the error is
    // logged and the queue moves on.
    EXPECT_EQ(traceAfter(4), "a1|a2b1|b2c1|c2|");
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("boom")));

    trace.clear();
    RoutineExecutor::DoStartRoutineQueue(steps("d", 1));
    EXPECT_EQ(trace, "d1") << "a queue that ran dry starts again";
}

TEST_F(RoutineExecutorTest, StoppingTouchesOnlyTheNamedRoutine) {
    const Routine running = around(steps("a", 9));
    const Routine waiting = steps("b", 9);
    // Stopping a routine that has not been started leaves no mark on it; it still runs when queued
    // below.
    RoutineExecutor::DoStopRoutine(running);
    for (const Routine& routine : {running, waiting, steps("c", 2)}) RoutineExecutor::DoStartRoutineQueue(routine);
    const Routine free = RoutineExecutor::DoStartRoutine(steps("f", 9));

    // Takes b out of the queue before its turn, so c is next after a.
    RoutineExecutor::DoStopRoutine(waiting);
    EXPECT_EQ(traceAfter(1), "a1f1|a2f2");
    RoutineExecutor::DoStopRoutine(free);
    // Stopping the current routine starts the next one at once: c1 comes before the next bar.
    RoutineExecutor::DoStopRoutine(running);
    EXPECT_EQ(traceAfter(2), "a1f1|a2f2c1|c2|");
}

TEST_F(RoutineExecutorTest, ARoutineThatStopsItselfLeavesOneRunner) {
    Routine self;
    // Here both the stop and the routine's own end could start a successor. If both did, b and c
    // would run side by side; the trace has c1 only after b2.
    self = steps("a", 2, [&] { RoutineExecutor::DoStopRoutine(self); });
    for (const Routine& routine : {self, steps("b", 2), steps("c", 1)}) RoutineExecutor::DoStartRoutineQueue(routine);
    EXPECT_EQ(traceAfter(3), "a1|a2b1|b2c1|");
}

TEST_F(RoutineExecutorTest, TemporaryExecutorsCallBackAndRemoveThemselves) {
    const auto operation = std::make_shared<host::Operation>();
    // A null operation counts as finished, so N is noted before any frame runs.
    RoutineExecutor::Create(std::shared_ptr<host::Operation>(), [&] { trace += "N"; });
    RoutineExecutor::Create(steps("r", 2), [&] { trace += "R"; });
    RoutineExecutor::Create(operation, [&] {
        trace += "O";
        // The executor must remove its object even though the callback throws.
        throw base::Error("boom");
    });
    EXPECT_EQ(traceAfter(2), "Nr1|r2R|");
    EXPECT_TRUE(host::SceneObject::find("temp_RoutineExecutor"));

    operation->complete();
    // Completion is noticed in the next frame, not inside complete().
    EXPECT_EQ(traceAfter(1), "Nr1|r2R||O");
    EXPECT_FALSE(host::SceneObject::find("temp_RoutineExecutor"));
}

TEST_F(RoutineExecutorTest, AWaitOnTheSharedExecutorEndsItAndTheNextCallMakesAnother) {
    RoutineExecutor::DoStartRoutine(steps("a", 9));
    // Do ends the executor it runs on once its wait is over, here the shared one. That cuts a off
    // after a2, and the next start needs a fresh executor.
    host::SceneObject::find("RoutineExecutor")->getComponent<RoutineExecutor>()->Do(Routine(), nullptr);
    traceAfter(2);
    RoutineExecutor::DoStartRoutine(steps("b", 2));
    EXPECT_EQ(traceAfter(1), "a1|a2|b1|b2");
}

}  // namespace

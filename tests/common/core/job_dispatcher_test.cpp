/*
 * Tests the queue that carries actions from worker threads to the main thread. While the
 * dispatcher is initialised, a worker's action waits for an update, whereas one posted on the main
 * thread runs at once; outside that time, actions run where they are posted. The tests record
 * letters in a trace to show the order, then cover throwing actions, a repeated initialisation and
 * a shutdown that races with posting threads.
 */
#include "common/core/job_dispatcher.h"

#include <latch>
#include <thread>

#include "support/host_test.h"

namespace {

using ovix::JobDispatcher;
using testing::ElementsAre;
using testing::HasSubstr;

class JobDispatcherTest : public support::HostTest {
protected:
    static void postFromWorker(JobDispatcher::Action action) {
        // The temporary jthread joins at the end of this statement, so the action has been handed
        // over, or has run, before the function returns. The capture by reference relies on that.
        std::jthread([&] { JobDispatcher::DispatchMain(std::move(action)); });
    }
    JobDispatcher::Action note(char letter) {
        return [this, letter] { trace += letter; };
    }
    static JobDispatcher::Action fail(std::string text) {
        return [text] { throw base::Error(text); };
    }

    std::string trace;
};

TEST_F(JobDispatcherTest, WorkersActionsWaitOnlyWhileInitialised) {
    // Not initialised yet, so this runs directly on the worker.
    postFromWorker(note('a'));
    JobDispatcher::Initialize();
    postFromWorker(note('c'));
    postFromWorker(note('d'));
    // Posted on the main thread, so it runs ahead of the waiting c and d.
    JobDispatcher::DispatchMain(note('b'));
    EXPECT_EQ(trace, "ab");

    JobDispatcher::Update();
    JobDispatcher::Update();
    EXPECT_EQ(trace, "abcd");

    JobDispatcher::destroy();
    postFromWorker(note('e'));
    EXPECT_EQ(trace, "abcde");
    EXPECT_THROW(JobDispatcher::DispatchMain({}), base::NullReferenceError);
}

TEST_F(JobDispatcherTest, SecondInitializeDropsTheBacklogAndKeepsTheMainThread) {
    JobDispatcher::Initialize();
    // What the dropped action owns posts from its destructor, as a resource handle does.
    const auto post = [this](void*) { JobDispatcher::DispatchMain(note('r')); };
    // A shared_ptr built with a deleter calls it even for a null pointer, so dropping this action
    // posts r.
    postFromWorker([this, handle = std::shared_ptr<void>(nullptr, post)] { trace += 'x'; });
    // Drops x from another thread. The handle's destructor then re-enters DispatchMain, so the
    // backlog must not be destroyed under a lock that call needs, and r must land in the new
    // queue. The main thread stays the first caller's, which is why m runs at once.
    std::jthread(JobDispatcher::Initialize).join();
    JobDispatcher::DispatchMain(note('m'));
    JobDispatcher::Update();
    EXPECT_EQ(trace, "mr");
}

TEST_F(JobDispatcherTest, ActionsBehindAThrowKeepTheirPlace) {
    JobDispatcher::Initialize();
    postFromWorker(note('a'));
    postFromWorker([this] {
        // Posted during the update, so it belongs behind b, which was already waiting. Putting the
        // leftovers back at the end of the queue would give "acb".
        postFromWorker(note('c'));
        throw base::Error("boom");
    });
    postFromWorker(note('b'));

    EXPECT_THROW(JobDispatcher::Update(), base::Error);
    EXPECT_EQ(trace, "a");
    JobDispatcher::Update();
    EXPECT_EQ(trace, "abc");
}

TEST_F(JobDispatcherTest, DestroyRunsEverythingAndThrowsTheFirstError) {
    JobDispatcher::Initialize();
    for (const auto& action : {fail("first"), note('a'), fail("second"), note('b')}) postFromWorker(action);

    EXPECT_THAT(JobDispatcher::destroy, testing::ThrowsMessage<base::Error>("first"));
    EXPECT_EQ(trace, "ab");
    // Only one error can be thrown, so the later one is logged instead.
    EXPECT_THAT(errors(), ElementsAre(HasSubstr("second")));
}

TEST_F(JobDispatcherTest, EveryActionRunsOnceWhileDestroyRacesWithWorkers) {
    constexpr int workerCount = 3;
    constexpr int actionsEach = 200;
    for (int round = 0; round < 50; ++round) {
        JobDispatcher::Initialize();
        // Declared before the workers, which use it and the latch until they are joined.
        std::atomic<int> runs = 0;
        std::latch halfway(workerCount);
        std::vector<std::jthread> workers;
        for (int i = 0; i < workerCount; ++i) {
            workers.emplace_back([&] {
                for (int action = 0; action < actionsEach; ++action) {
                    // Holds each worker until all three have posted 100 actions. The main thread
                    // waits on the same latch, so destroy starts while up to 300 posts are still
                    // to come.
                    if (action == actionsEach / 2) halfway.arrive_and_wait();
                    JobDispatcher::DispatchMain([&runs] { ++runs; });
                }
            });
        }
        JobDispatcher::Update();
        halfway.wait();
        JobDispatcher::destroy();
        // Joins the threads, as posts after destroy run on the workers themselves. Only then must
        // the count be 3 * 200 = 600.
        workers.clear();
        ASSERT_EQ(runs, workerCount * actionsEach);
    }
}

}  // namespace

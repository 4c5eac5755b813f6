/*
 * Drives each frame through a fixed sequence of phases and tears everything down at the end. The
 * clock advances and input is latched before posted actions and hooks run. Actions posted from any
 * thread wait under a mutex until the main thread takes them as a batch. Those actions and the
 * loop's own handlers run through `guarded`, so one that throws does not stop the rest.
 */
#include "host/app/frame_loop.h"

#include "base/immortal.h"
#include "base/scope_exit.h"
#include "host/app/clock.h"
#include "host/app/input.h"
#include "host/app/log.h"
#include "host/app/routine_scheduler.h"
#include "host/scene/behaviour_schedule.h"
#include "host/scene/world.h"
#include "host/ui/immediate_gui.h"

namespace host {
namespace {

void tell(const base::Multicast<>& handlers) {
    handlers.forEach([](const base::Delegate<void()>& handler) { guarded(handler); });
}

}  // namespace

FrameLoop& frameLoop() {
    static base::Immortal<FrameLoop> instance;
    return *instance;
}

void FrameLoop::runFrame(double seconds) {
    if (std::exchange(_inFrame, true)) throw base::InvalidOperationError("A frame cannot run inside another");
    // Made after the check, so that a refused nested call leaves the outer frame's flag set.
    const base::ScopeExit leave([this] { _inFrame = false; });
    using Hook = BehaviourSchedule::Hook;
    BehaviourSchedule& behaviours = BehaviourSchedule::instance();
    RoutineScheduler& routines = RoutineScheduler::instance();

    clock().advance(seconds);
    input().beginFrame();
    runPosted();
    // Runs no step, one or several: from zero, 0.05 s of game time and a step of 0.02 give two,
    // and the remaining 0.01 carries over to the next frame.
    while (clock().nextFixedStep()) {
        behaviours.run(Hook::FixedUpdate);
        tell(afterFixedStep);
    }
    behaviours.admitNewcomers();
    behaviours.run(Hook::Update);
    tell(afterUpdates);
    routines.run(RoutineScheduler::Phase::AfterUpdates);
    behaviours.admitNewcomers();
    behaviours.run(Hook::LateUpdate);
    tell(beforeRendering);
    tell(rendering);
    gui::beginPass();
    behaviours.run(Hook::ImmediateGui);
    guarded(gui::endPass);
    routines.run(RoutineScheduler::Phase::EndOfFrame);
    World::instance().endFrame();
}

void FrameLoop::post(std::function<void()> action) {
    const std::lock_guard lock(_mutex);
    _posted.push_back(std::move(action));
}

void FrameLoop::runPosted() {
    {
        // The lock covers only the swap, so an action may call `post`; what it posts waits for the
        // next frame.
        const std::lock_guard lock(_mutex);
        _running.swap(_posted);
    }
    // Moving each action out first destroys its captures right after its call, not at the end of
    // the batch.
    for (std::function<void()>& action : _running) guarded(std::exchange(action, nullptr));
    _running.clear();
}

void FrameLoop::shutDown() {
    World::instance().destroyEverything();
    RoutineScheduler::instance().stopAll();
    // Handlers A, B and C run as C, B, A. The outer loop repeats because a handler may add another
    // while it runs.
    while (!shuttingDown.empty()) {
        std::vector<base::Delegate<void()>> handlers;
        while (auto handler = shuttingDown.takeFirst()) handlers.push_back(std::move(handler));
        for (auto handler = handlers.rbegin(); handler != handlers.rend(); ++handler) guarded(*handler);
    }
    // Dropping an action can post another, from a destructor.
    for (std::unique_lock lock(_mutex); !_posted.empty(); lock.lock()) {
        auto dropped = std::exchange(_posted, {});
        // Unlocked before `dropped` is destroyed, as a destructor that posts needs this mutex.
        lock.unlock();
    }
}

}  // namespace host

#pragma once

#include <functional>

#include "host/app/routine.h"

namespace ovix::resource {

/// Brings the resource system's work to the main thread, and runs its routines and delayed actions. `DispatchMain`,
/// `DispatchMainAfter` and `DispatchRelease` are for any thread; the rest is for the main thread.
class JobScheduler {
public:
    using Action = std::function<void()>;

    /// Makes the calling thread the main thread. Does nothing while initialised.
    static void Initialize();
    static bool isInitialized();

    /// Runs the action at once on the main thread, and on any thread while the scheduler is not initialised. Otherwise
    /// the action waits for `Update`.
    static void DispatchMain(Action action);
    /// Posts the release work of a handle; `release` must own what it frees. A handle that was disposed (`bManaged`)
    /// goes through `DispatchMain`. One that was dropped waits for `Update` even on the main thread, so that nothing is
    /// unloaded under the code that happened to let go of it.
    static void DispatchRelease(bool bManaged, Action release);

    /// Routines dispatched now run: the scheduler is initialised, while the application plays. A routine dispatched
    /// otherwise never runs, unless stepped by hand.
    static bool runsRoutines();
    /// Runs the first step now, when routines run.
    static void DispatchRoutine(host::Routine routine);
    /// `seconds` are scaled game time.
    static void DispatchAfter(Action action, float seconds);
    static void DispatchMainAfter(Action action, float seconds);

    /// Runs the waiting actions in order. When one throws, those after it wait for the next call.
    static void Update();

    /// Stops the routines, runs what is still waiting and ends the initialised state.
    static void destroy();
    /// Drops the waiting actions and stops the routines.
    static void Clear();
};

namespace Helpers {

/// Waits `seconds` of scaled game time, then runs the action.
host::Routine InvokeAfter(JobScheduler::Action action, float seconds);

}  // namespace Helpers
}  // namespace ovix::resource

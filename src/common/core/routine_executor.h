#pragma once

#include <deque>
#include <memory>

#include "base/delegate.h"
#include "host/scene/behaviour.h"

/// Runs routines for code that has no behaviour of its own: side by side or one after another on a shared executor, or
/// as one wait on a temporary executor. Main thread.
class RoutineExecutor : public host::Behaviour {
public:
    using Callback = base::Delegate<void()>;

    /// Called when a wait ends. Two waits on one executor share the one that was set last.
    Callback DoneCallback;

    /// Makes the shared executor, unless it exists.
    static void initGo();

    /// Runs the first step now. The routine is its own handle.
    static host::Routine DoStartRoutine(host::Routine routine);
    /// `StartRoutineQueue` on the shared executor.
    static void DoStartRoutineQueue(host::Routine routine);
    /// For a routine of the shared executor, started or queued. Stopping the queue's running one starts the next at
    /// once.
    static void DoStopRoutine(host::Routine routine);

    /// The routine starts as soon as those queued before it have ended. An exception is logged and ends only that one.
    void StartRoutineQueue(host::Routine routine);

    /// `Do` on a new, temporary executor.
    static void Create(std::shared_ptr<host::Operation> operation, Callback callback);
    static void Create(host::Routine routine, Callback callback);

    /// Waits for the work to end, calls back and destroys this executor's scene object, even the shared one's. Absent
    /// work counts as done.
    void Do(std::shared_ptr<host::Operation> operation, Callback callback);
    void Do(host::Routine routine, Callback callback);

    static void describe(base::TypeBuilder<RoutineExecutor>& type);

protected:
    void onFirstFrame() override { sceneObject().keepAcrossScenes(); }

private:
    void stop(const host::Routine& routine);
    void startRunner();
    host::Routine runQueue();

    host::Routine waitFor(std::shared_ptr<host::Operation> operation);
    host::Routine waitFor(host::Routine routine);
    void finishWait();

    host::Routine _procQueueRunning;  ///< The runner, which steps the queued routines by hand.
    host::Routine _pendingRoutine;    ///< The queued routine that runs now, or ran last.
    std::deque<host::Routine> _routineQueue;
};

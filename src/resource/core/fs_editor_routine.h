#pragma once

#include "host/scene/behaviour.h"

namespace ovix::resource {

/// The behaviour on which the scheduler's routines run.
class FSRoutineObj final : public host::Behaviour {
public:
    static void describe(base::TypeBuilder<FSRoutineObj>& type);
};

/// Hosts the routines of JobScheduler and lists them, so that they can be stopped together. A routine is its own entry
/// in that list. Main thread.
class FSEditorRoutine {
public:
    /// Makes the host object, while the application is playing.
    static void init();
    static void destroy();

    /// There is a host object, so that a routine started now runs.
    static bool isHosted();
    /// Runs the first step now. Without a host object the routine is only listed, and moves by `update` alone.
    static host::Routine start(host::Routine routine);
    /// Steps a routine by hand, for where the engine does not.
    static void update(host::Routine routine);
    static void stop(host::Routine routine, bool removeInst);
    static void clearRoutines();
};

}  // namespace ovix::resource

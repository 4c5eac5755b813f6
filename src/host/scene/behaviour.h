#pragma once

#include "host/app/routine.h"
#include "host/scene/scene_object.h"

namespace host {

/// A component that takes part in the frame while it is enabled on an active object.
///
/// Within a phase, behaviours run by `executionOrder`, then in the order in which they were enabled. `onFirstFrame`
/// runs once, before the first of the other frame hooks; one that is enabled during the updates gets it before the late
/// updates, and its first `onUpdate` in the next frame.
class Behaviour : public Component {
public:
    /// Stored only: whether the immediate GUI runs its layout pass for this behaviour.
    bool usesGuiLayout = true;

    /// Runs the first step now and returns the routine. Routines go on while the behaviour is merely disabled, and end
    /// when it is destroyed or its object becomes inactive. On an inactive object it logs an error and starts nothing.
    Routine startRoutine(Routine routine);
    /// Does nothing for a routine that was not started on this behaviour.
    void stopRoutine(const Routine& routine);
    void stopAllRoutines();

    static void describe(base::TypeBuilder<Behaviour>& type);

protected:
    virtual void onFirstFrame() {}

    /// Lower runs earlier. The same for every instance of a class.
    virtual int executionOrder() const { return 0; }
    bool runsWhileEditing() const override { return false; }

private:
    friend class BehaviourSchedule;

    // The frame hooks of every pass. Their own bodies only tell the schedule that the class left them as they are, so
    // that a pass over many behaviours skips the ones with nothing to do without touching them. They are private so
    // that no override can call them: an override's own work must never be taken for "nothing to do".
    virtual void onFixedUpdate();
    virtual void onUpdate();
    virtual void onLateUpdate();
    virtual void onImmediateGui();

    void setLive(bool live) final;
    void leaveScene() final { stopAllRoutines(); }

    std::vector<Routine> _routines;
    std::ptrdiff_t _slot = -1;  ///< Where the schedule lists it, or -1.
    bool _waiting = false;      ///< The slot is among those that have yet to join the frame.
    bool _started = false;
};

}  // namespace host

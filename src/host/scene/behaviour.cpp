/*
 * Ties routines to the behaviour that started them, and enters or removes the behaviour in the
 * schedule as it goes live or not. The default frame hooks report themselves as not overridden, so
 * later passes leave them out.
 */
#include "host/scene/behaviour.h"

#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/scene/behaviour_schedule.h"

namespace host {

Routine Behaviour::startRoutine(Routine routine) {
    if (_dying || !sceneObject().activeInHierarchy()) {
        logError("A routine cannot start on the inactive object " + name(), this);
        return nullptr;
    }
    // Finished routines are forgotten when the list would otherwise grow.
    if (_routines.size() == _routines.capacity()) std::erase_if(_routines, std::mem_fn(&Routine::isDone));
    // Listed before it starts, because its first step runs inside the call below and may already
    // stop this behaviour's routines.
    _routines.push_back(routine);
    return host::startRoutine(std::move(routine));
}

void Behaviour::stopRoutine(const Routine& routine) {
    if (std::ranges::find(_routines, routine) != _routines.end()) routine.stop();
}

void Behaviour::stopAllRoutines() {
    // The list is emptied first, so changes to `_routines` during a stop cannot disturb the loop.
    for (const Routine& routine : std::exchange(_routines, {})) routine.stop();
}

void Behaviour::setLive(bool live) {
    _live = live;
    if (live)
        BehaviourSchedule::instance().add(*this);
    else
        BehaviourSchedule::instance().remove(*this);
}

// Reached once per stay in the schedule: enabling again makes a new slot with a clear mask.
void Behaviour::onFixedUpdate() { BehaviourSchedule::instance().skip(*this, BehaviourSchedule::Hook::FixedUpdate); }
void Behaviour::onUpdate() { BehaviourSchedule::instance().skip(*this, BehaviourSchedule::Hook::Update); }
void Behaviour::onLateUpdate() { BehaviourSchedule::instance().skip(*this, BehaviourSchedule::Hook::LateUpdate); }
void Behaviour::onImmediateGui() { BehaviourSchedule::instance().skip(*this, BehaviourSchedule::Hook::ImmediateGui); }

void Behaviour::describe(base::TypeBuilder<Behaviour>& type) { type.extends<Component>().abstract(); }

}  // namespace host

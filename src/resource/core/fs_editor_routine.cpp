#include "resource/core/fs_editor_routine.h"

#include <utility>

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/application.h"

namespace ovix::resource {
namespace {

struct State {
    std::vector<host::Routine> _routines;
    host::Ref<host::SceneObject> _routine_obj;
    host::Ref<FSRoutineObj> _fsRoutiner;
};

State& state() {
    static base::Immortal<State> instance;
    return *instance;
}

/// Ended routines are swept out before the list would grow, which bounds it by the number that run at once.
void enlist(host::Routine routine) {
    std::vector<host::Routine>& routines = state()._routines;
    if (routines.size() == routines.capacity()) std::erase_if(routines, std::mem_fn(&host::Routine::isDone));
    routines.push_back(std::move(routine));
}

}  // namespace

void FSRoutineObj::describe(base::TypeBuilder<FSRoutineObj>& type) { type.extends<host::Behaviour>(); }

void FSEditorRoutine::init() {
    if (!host::application().isPlaying || state()._routine_obj) return;
    const auto object = state()._routine_obj = host::SceneObject::create("_FSRoutiner");
    state()._fsRoutiner = object->addComponent<FSRoutineObj>();
    object->keepAcrossScenes();
}

void FSEditorRoutine::destroy() {
    clearRoutines();
    state()._fsRoutiner = nullptr;
    const auto object = std::exchange(state()._routine_obj, nullptr);
    if (host::application().isPlaying)
        host::destroy(object);
    else
        host::destroyImmediately(object);
}

bool FSEditorRoutine::isHosted() { return static_cast<bool>(state()._fsRoutiner); }

host::Routine FSEditorRoutine::start(host::Routine routine) {
    // Listed first, since its first step may already close the resource system.
    enlist(routine);
    if (const auto routiner = state()._fsRoutiner) routiner->startRoutine(routine);
    return routine;
}

void FSEditorRoutine::update(host::Routine routine) {
    if (!routine.step()) std::erase(state()._routines, routine);
}

void FSEditorRoutine::stop(host::Routine routine, bool removeInst) {
    if (removeInst) std::erase(state()._routines, routine);
    routine.stop();
}

void FSEditorRoutine::clearRoutines() {
    for (const host::Routine& routine : std::exchange(state()._routines, {})) routine.stop();
}

}  // namespace ovix::resource

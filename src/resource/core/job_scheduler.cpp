#include "resource/core/job_scheduler.h"

#include "base/immortal.h"
#include "common/core/main_thread_queue.h"
#include "resource/core/fs_editor_routine.h"

namespace ovix::resource {
namespace {

common::MainThreadQueue& backlog() {
    static base::Immortal<common::MainThreadQueue> instance;
    return *instance;
}

}  // namespace

void JobScheduler::Initialize() {
    if (isInitialized()) return;
    FSEditorRoutine::init();
    backlog().open();
}

bool JobScheduler::isInitialized() { return backlog().isOpen(); }

void JobScheduler::DispatchMain(Action action) { backlog().dispatch(std::move(action)); }

void JobScheduler::DispatchRelease(bool bManaged, Action release) {
    if (bManaged)
        DispatchMain(std::move(release));
    else
        backlog().defer(std::move(release));
}

bool JobScheduler::runsRoutines() { return FSEditorRoutine::isHosted(); }

void JobScheduler::DispatchRoutine(host::Routine routine) { FSEditorRoutine::start(std::move(routine)); }

void JobScheduler::DispatchAfter(Action action, float seconds) {
    DispatchRoutine(Helpers::InvokeAfter(std::move(action), seconds));
}

void JobScheduler::DispatchMainAfter(Action action, float seconds) {
    DispatchMain([action = std::move(action), seconds] { DispatchAfter(action, seconds); });
}

void JobScheduler::Update() { backlog().drain(); }

void JobScheduler::destroy() {
    if (!isInitialized()) return;
    FSEditorRoutine::destroy();
    backlog().close();
    Clear();
}

void JobScheduler::Clear() {
    backlog().clear();
    FSEditorRoutine::clearRoutines();
}

host::Routine Helpers::InvokeAfter(JobScheduler::Action action, float seconds) {
    co_yield host::waitSeconds(seconds);
    if (!action) base::throwNullReference("action");
    action();
}

}  // namespace ovix::resource

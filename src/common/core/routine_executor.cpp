#include "common/core/routine_executor.h"

#include <algorithm>
#include <utility>

#include "base/immortal.h"
#include "base/type_builder.h"
#include "host/app/log.h"

namespace {

host::Ref<RoutineExecutor>& s_executor() {
    static base::Immortal<host::Ref<RoutineExecutor>> executor;
    return *executor;
}

host::Ref<RoutineExecutor> createExecutor(std::string name) {
    return host::SceneObject::create(std::move(name))->addComponent<RoutineExecutor>();
}

host::Ref<RoutineExecutor> createTemporary() { return createExecutor("temp_RoutineExecutor"); }

/// False once the routine has ended, by an exception too.
bool stepGuarded(const host::Routine& routine) {
    bool yielded = false;
    host::guarded([&] { yielded = routine.step(); });
    return yielded;
}

}  // namespace

void RoutineExecutor::initGo() {
    if (!s_executor()) s_executor() = createExecutor("RoutineExecutor");
}

host::Routine RoutineExecutor::DoStartRoutine(host::Routine routine) {
    initGo();
    return s_executor()->startRoutine(std::move(routine));
}

void RoutineExecutor::DoStartRoutineQueue(host::Routine routine) {
    initGo();
    s_executor()->StartRoutineQueue(std::move(routine));
}

void RoutineExecutor::DoStopRoutine(host::Routine routine) {
    if (s_executor()) s_executor()->stop(routine);
}

void RoutineExecutor::StartRoutineQueue(host::Routine routine) {
    _routineQueue.push_back(std::move(routine));
    if (_procQueueRunning.isDone()) startRunner();
}

void RoutineExecutor::stop(const host::Routine& routine) {
    if (const auto waiting = std::ranges::find(_routineQueue, routine); waiting != _routineQueue.end()) {
        _routineQueue.erase(waiting);
    } else if (routine != _pendingRoutine) {
        stopRoutine(routine);
    } else {
        std::exchange(_procQueueRunning, nullptr).stop();
        std::exchange(_pendingRoutine, nullptr).stop();
        // The stopped routine's destructors may have queued more, and so started a runner already.
        if (!_routineQueue.empty() && _procQueueRunning.isDone()) startRunner();
    }
}

void RoutineExecutor::startRunner() {
    _procQueueRunning = runQueue();
    if (!startRoutine(_procQueueRunning)) _procQueueRunning = nullptr;
}

host::Routine RoutineExecutor::runQueue() {
    // A queued routine may stop this runner in the middle of a step. The queue then belongs to its successor.
    const host::Routine runner = _procQueueRunning;
    while (!runner.isDone() && !_routineQueue.empty()) {
        const host::Routine routine = _pendingRoutine = std::move(_routineQueue.front());
        _routineQueue.pop_front();
        while (stepGuarded(routine)) co_yield routine.current();
    }
}

void RoutineExecutor::Create(std::shared_ptr<host::Operation> operation, Callback callback) {
    createTemporary()->Do(std::move(operation), std::move(callback));
}

void RoutineExecutor::Create(host::Routine routine, Callback callback) {
    createTemporary()->Do(std::move(routine), std::move(callback));
}

void RoutineExecutor::Do(std::shared_ptr<host::Operation> operation, Callback callback) {
    DoneCallback = std::move(callback);
    startRoutine(waitFor(std::move(operation)));
}

void RoutineExecutor::Do(host::Routine routine, Callback callback) {
    DoneCallback = std::move(callback);
    startRoutine(waitFor(std::move(routine)));
}

host::Routine RoutineExecutor::waitFor(std::shared_ptr<host::Operation> operation) {
    while (operation && !operation->isDone()) co_yield host::nextFrame;
    finishWait();
}

host::Routine RoutineExecutor::waitFor(host::Routine routine) {
    if (routine) co_yield routine;
    finishWait();
}

void RoutineExecutor::finishWait() {
    // Destruction waits for the end of the frame. Asking for it first keeps a callback that throws from leaking us.
    host::destroy(&sceneObject());
    if (DoneCallback) DoneCallback();
}

void RoutineExecutor::describe(base::TypeBuilder<RoutineExecutor>& type) { type.extends<host::Behaviour>(); }

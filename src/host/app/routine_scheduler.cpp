/*
 * Keeps a list of root routines and, on each pass, steps those whose wait is over. A routine that
 * yields a fresh one records it as `nested`, so a chain forms, and only its innermost member is
 * tested and stepped. When that one ends, `resume` goes on with its waiter in the same pass.
 * `beginWait` notes the frame and the wake time that `isDue` compares later.
 */
#include "host/app/routine_scheduler.h"

#include "base/immortal.h"
#include "host/app/clock.h"
#include "host/app/log.h"

namespace host {
namespace {

/// Sixty frames of 1/60 s must end a wait of one second, whatever their sum rounds to.
constexpr double slack = 1e-6;

}  // namespace

RoutineScheduler& RoutineScheduler::instance() {
    static base::Immortal<RoutineScheduler> scheduler;
    return *scheduler;
}

void RoutineScheduler::start(const Routine& routine) {
    if (routine.isDone() || std::exchange(routine._state->scheduled, true)) return;
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the step may change what the argument refers to.
    const Routine root = routine;
    _roots.push_back(root);
    resume(root);
}

void RoutineScheduler::run(Phase phase) {
    // Routines that start during the pass have had their step.
    const std::size_t count = _roots.size();
    // A step may call `stopAll`, which empties the list, hence the second bound; it may also
    // append and so move the elements, hence the copy.
    for (std::size_t i = 0; i < count && i < _roots.size(); ++i) {
        const Routine root = _roots[i];
        if (!root.isDone() && isDue(innermost(root), phase)) resume(root);
    }
    std::erase_if(_roots, [](const Routine& root) { return root.isDone(); });
}

void RoutineScheduler::stopAll() {
    // Destroying a routine's locals can start further routines, so this repeats until none is
    // left.
    while (!_roots.empty())
        for (const Routine& root : std::exchange(_roots, {})) root.stop();
}

Routine RoutineScheduler::innermost(Routine routine) {
    while (!routine._state->nested.isDone()) routine = Routine(routine._state->nested);
    return routine;
}

bool RoutineScheduler::isDue(const Routine& routine, Phase phase) {
    const Wait::Condition& condition = routine.current().condition();
    if (std::holds_alternative<Wait::EndOfFrame>(condition)) return phase == Phase::EndOfFrame;
    // Without the frame check, a routine that was started earlier in this frame would be stepped
    // again by this pass.
    if (phase == Phase::EndOfFrame || clock().frameCount() == routine._state->yieldFrame) return false;

    // A wake time of 5.0 is met at 4.9999995, since the slack makes that 5.0000005.
    if (std::holds_alternative<Wait::Seconds>(condition))
        return !(clock().preciseTime() + slack < routine._state->wakeTime);
    if (const auto* other = std::get_if<Routine>(&condition)) return other->isDone();
    if (const auto* operation = std::get_if<std::shared_ptr<Operation>>(&condition))
        return !*operation || (*operation)->isDone();
    return true;
}

void RoutineScheduler::resume(const Routine& root) {
    while (!root.isDone()) {
        const Routine routine = innermost(root);
        routine._state->nested = nullptr;
        bool yielded = false;
        guarded([&] { yielded = routine.step(); });
        // Goes round again when the routine ended, to step its waiter, or when it yielded a nested
        // one, to step that.
        if (yielded && beginWait(routine)) return;
    }
}

/// False when the routine yielded a new routine, which takes its first step at once.
bool RoutineScheduler::beginWait(const Routine& routine) {
    Routine::State& state = *routine._state;
    const Wait::Condition& condition = routine.current().condition();
    state.yieldFrame = clock().frameCount();
    if (const auto* wait = std::get_if<Wait::Seconds>(&condition))
        state.wakeTime = clock().preciseTime() + wait->seconds;

    const auto* nested = std::get_if<Routine>(&condition);
    // A routine already scheduled elsewhere is not nested: `isDue` polls it until it is done. An
    // empty or finished one is due in the next frame.
    if (!nested || nested->isDone() || std::exchange(nested->_state->scheduled, true)) return true;
    state.nested = *nested;
    return false;
}

}  // namespace host

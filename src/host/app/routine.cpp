/*
 * Drives a coroutine through the State that copies of its handle share. A step resumes the frame
 * to its next suspension; reaching the end, throwing or being stopped sets `done` and destroys the
 * frame, and from then on the handle only answers that it is done.
 */
#include "host/app/routine.h"

#include "base/immortal.h"
#include "host/app/routine_scheduler.h"

namespace host {

Routine Routine::promise_type::get_return_object() {
    Routine routine;
    routine._state = std::make_shared<State>(std::coroutine_handle<promise_type>::from_promise(*this));
    return routine;
}

bool Routine::step() const {
    if (isDone()) return false;
    const std::shared_ptr<State> state = _state;  // The step may drop the last handle.
    if (std::exchange(state->stepping, true)) throw base::InvalidOperationError("A routine cannot step itself");
    state->frame.resume();
    state->stepping = false;
    // `done` may have been set by a `stop` inside the step, which left the frame for this call to
    // destroy.
    if (!state->done && !state->frame.done()) return true;

    // Copied out first, because `release` destroys the promise that holds it.
    const std::exception_ptr error = state->frame.promise().error;
    state->done = true;
    state->release();
    if (error) std::rethrow_exception(error);
    return false;
}

const Wait& Routine::current() const {
    static base::Immortal<Wait> none;
    return isDone() ? *none : _state->frame.promise().yielded;
}

bool Routine::isDone() const { return !_state || _state->done; }

void Routine::stop() const {
    if (isDone()) return;
    const std::shared_ptr<State> state = _state;
    state->done = true;
    std::exchange(state->nested, nullptr).stop();
    if (!state->stepping) state->release();
}

Routine startRoutine(Routine routine) {
    RoutineScheduler::instance().start(routine);
    return routine;
}

}  // namespace host

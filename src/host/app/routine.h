#pragma once

#include <coroutine>
#include <memory>
#include <variant>

#include "host/app/operation.h"

namespace host {

class Wait;

/// A coroutine that is stepped once a frame, behind a shared, comparable handle. Main thread.
///
///     Routine fadeOut(Ref<Lamp> lamp) {
///         co_yield waitSeconds(1);
///         co_yield dim(lamp);  // another routine, run to its end
///         co_yield nextFrame;
///     }
///
/// Calling the function runs nothing; `Behaviour::startRoutine` or `step` does. A routine takes its arguments by value
/// and is never a capturing lambda. A member routine must not outlive its object: start it on that behaviour, or pass
/// it a shared_ptr to keep.
class Routine {
public:
    struct promise_type;

    Routine() = default;
    Routine(std::nullptr_t) {}

    explicit operator bool() const { return _state != nullptr; }
    friend bool operator==(const Routine&, const Routine&) = default;

    /// Runs up to the next `co_yield` and returns true, or to the end and returns false. What the routine throws ends
    /// it and is thrown on.
    bool step() const;
    /// What the last step yielded, for a caller that steps by hand to yield onward.
    const Wait& current() const;
    /// It has ended or was stopped. An empty handle is done.
    bool isDone() const;
    /// Ends it, and the routine that it waits for, without another step; its locals are destroyed. A routine that is in
    /// the middle of a step, as when it stops itself, runs on to its next `co_yield`.
    void stop() const;

private:
    friend class RoutineScheduler;
    struct State;

    std::shared_ptr<State> _state;
};

/// What a routine yields: the condition for its next step.
class Wait {
public:
    struct NextFrame {};
    struct EndOfFrame {};
    struct Seconds {
        float seconds = 0;  ///< Of the scaled game time.
    };
    using Condition = std::variant<NextFrame, EndOfFrame, Seconds, Routine, std::shared_ptr<Operation>>;

    Wait() = default;
    Wait(NextFrame) {}
    Wait(EndOfFrame end) : _condition(end) {}
    Wait(Seconds seconds) : _condition(seconds) {}
    /// Its first step runs at once, and the waiter goes on in the frame in which it ends, also by an exception, which
    /// is logged. One that was started by itself is only waited for. An empty handle waits one frame.
    Wait(Routine routine) : _condition(std::move(routine)) {}
    /// Waits at least until the next frame's routines, even when the operation is done or null.
    template <std::derived_from<Operation> T>
    Wait(std::shared_ptr<T> operation) : _condition(std::shared_ptr<Operation>(std::move(operation))) {}

    const Condition& condition() const { return _condition; }

private:
    Condition _condition;
};

inline constexpr Wait::NextFrame nextFrame;
inline constexpr Wait::EndOfFrame endOfFrame;
inline Wait::Seconds waitSeconds(float seconds) { return {seconds}; }

struct Routine::promise_type {
    Wait yielded;
    std::exception_ptr error;

    Routine get_return_object();
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    template <class T>
    std::suspend_always yield_value(T&& wait) {
        yielded = Wait(std::forward<T>(wait));
        return {};
    }
};

/// Starts a routine that belongs to no behaviour, for the host's own services. Its first step runs at once.
Routine startRoutine(Routine routine);

}  // namespace host

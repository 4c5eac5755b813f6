#pragma once

#include <vector>

#include "host/app/routine.h"

namespace host {

struct Routine::State {
    explicit State(std::coroutine_handle<promise_type> frame) : frame(frame) {}
    ~State() { release(); }

    /// Destroys the routine's arguments and locals, whose destructors may call back in.
    void release() {
        if (const auto dying = std::exchange(frame, nullptr)) dying.destroy();
    }

    std::coroutine_handle<promise_type> frame;
    bool done = false;
    bool stepping = false;

    // The scheduler's notes.
    bool scheduled = false;
    Routine nested;
    int yieldFrame = 0;
    double wakeTime = 0;
};

/// Steps the started routines when what they wait for has come. Internal to the host.
class RoutineScheduler {
public:
    enum class Phase { AfterUpdates, EndOfFrame };

    static RoutineScheduler& instance();

    /// Does nothing for a routine that is done or already running.
    void start(const Routine& routine);
    void run(Phase phase);
    void stopAll();

private:
    static Routine innermost(Routine routine);
    static bool isDue(const Routine& routine, Phase phase);
    static void resume(const Routine& root);
    static bool beginWait(const Routine& routine);

    std::vector<Routine> _roots;
};

}  // namespace host

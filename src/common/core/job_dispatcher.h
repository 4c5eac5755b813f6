#pragma once

#include <functional>

namespace ovix {

/// Carries actions from other threads to the main thread. `DispatchMain` is for any thread, also at exit; the rest is
/// for the main thread.
class JobDispatcher {
public:
    using Action = std::function<void()>;

    /// Makes the calling thread the main thread. While initialised, it only drops the backlog.
    static void Initialize();

    /// Runs the action at once on the main thread, and on any thread while the dispatcher is not initialised. Otherwise
    /// the action waits for `Update`. Running an empty one throws NullReferenceError.
    static void DispatchMain(Action action);

    /// Runs the backlog in order; call it once a frame. When an action throws, those after it wait for the next call.
    static void Update();

    /// Drops the backlog without running it.
    static void Clear();

    /// Ends the initialised state and runs the whole backlog. Then it throws the first error on; later ones are logged.
    static void destroy();
};

}  // namespace ovix

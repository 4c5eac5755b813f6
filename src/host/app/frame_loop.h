#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "base/delegate.h"

namespace host {

/// Runs frames. One frame is: finished I/O and messages, fixed steps, first-frame hooks, updates, routines, late
/// updates, rendering, immediate GUI, end-of-frame routines, deferred destruction.
///
/// Main thread, except `post`. An exception from any callback is logged and the frame goes on.
class FrameLoop {
public:
    // Where the host's other services join the frame.
    base::Multicast<> afterFixedStep;
    base::Multicast<> afterUpdates;
    base::Multicast<> beforeRendering;
    base::Multicast<> rendering;
    /// The newest handler runs first, once every scene object has been destroyed. Join threads and free devices here.
    base::Multicast<> shuttingDown;

    /// The caller says how much time has passed, so that tests step a clock and never sleep.
    void runFrame(double seconds);

    /// Runs `action` on the main thread at the start of the next frame, in the order of posting. Any thread.
    void post(std::function<void()> action);

    /// Destroys every scene object, stops every routine, tells `shuttingDown`, and drops what is still posted.
    void shutDown();

private:
    void runPosted();

    std::mutex _mutex;
    std::vector<std::function<void()>> _posted;
    std::vector<std::function<void()>> _running;
    bool _inFrame = false;
};

FrameLoop& frameLoop();

}  // namespace host

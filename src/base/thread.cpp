#include "base/thread.h"

#include <pthread.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <utility>

namespace base {

void configureThisThread(std::string_view name, ThreadPriority priority) {
    constexpr std::size_t longestName = 15;
    constexpr int nicenessPerLevel = 5;
    pthread_setname_np(pthread_self(), std::string(name.substr(0, longestName)).c_str());
    // Raising it takes a privilege; without that the thread stays as it is.
    const int levelsDown = static_cast<int>(ThreadPriority::Normal) - static_cast<int>(priority);
    if (levelsDown != 0) setpriority(PRIO_PROCESS, gettid(), levelsDown * nicenessPerLevel);
}

bool sleepFor(std::chrono::nanoseconds duration, const std::stop_token& stop) {
    AutoResetEvent().waitFor(duration, stop);
    return !stop.stop_requested();
}

void AutoResetEvent::set() {
    // Notified under the lock, so that the waiter may destroy the event as soon as it wakes.
    const std::lock_guard lock(_mutex);
    _signalled = true;
    _changed.notify_one();
}

bool AutoResetEvent::wait(const std::stop_token& stop) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, stop, [this] { return _signalled; });
    return std::exchange(_signalled, false);
}

bool AutoResetEvent::waitFor(std::chrono::nanoseconds timeout, const std::stop_token& stop) {
    // A longer one would overflow the clock.
    constexpr std::chrono::nanoseconds longest = std::chrono::years(100);
    std::unique_lock lock(_mutex);
    _changed.wait_for(lock, stop, std::min(timeout, longest), [this] { return _signalled; });
    return std::exchange(_signalled, false);
}

}  // namespace base

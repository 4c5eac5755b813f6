#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <string_view>

namespace base {

enum class ThreadPriority { Lowest, BelowNormal, Normal, AboveNormal, Highest };

/// Names the calling thread and sets its priority, as far as the system allows.
void configureThisThread(std::string_view name, ThreadPriority priority = ThreadPriority::Normal);

/// Returns false when a stop cut the sleep short.
bool sleepFor(std::chrono::nanoseconds duration, const std::stop_token& stop);

/// A signal that lets one waiter through. Signals that nobody has taken yet count as one.
class AutoResetEvent {
public:
    void set();
    /// Both return false when they end without the signal.
    bool wait(const std::stop_token& stop = {});
    bool waitFor(std::chrono::nanoseconds timeout, const std::stop_token& stop = {});

private:
    std::mutex _mutex;
    std::condition_variable_any _changed;
    bool _signalled = false;
};

}  // namespace base

#pragma once

#include <exception>
#include <functional>
#include <string_view>

#include "base/delegate.h"

// The engine log. Any thread may call it.
namespace host {

class Object;

enum class LogSeverity { Info, Warning, Error };

/// Valid only during the call that it is passed to.
struct LogEntry {
    LogSeverity severity = LogSeverity::Info;
    std::string_view text;
    const Object* context = nullptr;
    const std::exception* exception = nullptr;
};

void log(const LogEntry& entry);
void logInfo(std::string_view text, const Object* context = nullptr);
void logWarning(std::string_view text, const Object* context = nullptr);
void logError(std::string_view text, const Object* context = nullptr);
/// An error line of the exception's class and text.
void logException(const std::exception& exception, const Object* context = nullptr);
/// For a catch-all handler.
void logCurrentException(const Object* context = nullptr);

/// Runs code whose failure must not stop the caller. Returns false when it threw, after logging that.
template <class Action>
bool guarded(Action&& action, const Object* context = nullptr) {
    try {
        action();
        return true;
    } catch (...) {
        logCurrentException(context);
        return false;
    }
}

/// The sink is called on the logging thread, one call at a time.
using LogSink = base::Delegate<void(const LogEntry&)>;

/// Replaces the standard output as the place where lines go; an empty sink restores it.
void setLogSink(LogSink sink);

}  // namespace host

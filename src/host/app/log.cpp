/*
 * Sends log entries to the installed sink, or to the standard output when there is none. The
 * helpers for severities and exceptions build an entry and pass it to `log`, which holds one lock
 * throughout the delivery; `setLogSink` takes the same lock.
 */
#include "host/app/log.h"

#include <fmt/format.h>

#include <cstdio>
#include <mutex>

#include "base/immortal.h"

namespace host {
namespace {

struct Outputs {
    // Recursive, so that a sink may itself log on the same thread without deadlock.
    std::recursive_mutex mutex;
    LogSink sink;
};

Outputs& outputs() {
    static base::Immortal<Outputs> instance;
    return *instance;
}

void print(const LogEntry& entry) {
    // Indexed by severity, so the order must match `LogSeverity`.
    constexpr const char* prefixes[] = {"", "warning: ", "error: "};
    const std::string line = fmt::format("{}{}\n", prefixes[static_cast<int>(entry.severity)], entry.text);
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

}  // namespace

void log(const LogEntry& entry) {
    Outputs& out = outputs();
    const std::lock_guard lock(out.mutex);
    if (out.sink)
        out.sink(entry);
    else
        print(entry);
}

void logInfo(std::string_view text, const Object* context) { log({LogSeverity::Info, text, context}); }
void logWarning(std::string_view text, const Object* context) { log({LogSeverity::Warning, text, context}); }
void logError(std::string_view text, const Object* context) { log({LogSeverity::Error, text, context}); }

void logException(const std::exception& exception, const Object* context) {
    // The joined text is a temporary that lives until `log` returns, as long as the entry's view
    // needs it.
    log({LogSeverity::Error, base::errorTypeName(exception) + ": " + exception.what(), context, &exception});
}

void logCurrentException(const Object* context) {
    try {
        // Rethrows the exception being handled to learn its class; with none being handled, this
        // ends the process through std::terminate.
        throw;
    } catch (const std::exception& exception) {
        logException(exception, context);
    } catch (...) {
        logError("An exception of an unknown class", context);
    }
}

void setLogSink(LogSink sink) {
    const std::lock_guard lock(outputs().mutex);
    outputs().sink = std::move(sink);
}

}  // namespace host

#pragma once

#include <atomic>
#include <cstdint>
#include <string_view>

#include "base/format.h"
#include "host/app/log.h"

/// The client's front to the engine log. It adds nothing to a text. Any thread.
class Loger {
public:
    static inline std::atomic<std::uint32_t> LogLevel_None = 0;
    static inline std::atomic<std::uint32_t> LogLevel_Log = 1;
    static inline std::atomic<std::uint32_t> LogLevel_Warning = 2;
    static inline std::atomic<std::uint32_t> LogLevel_Error = 4;
    static inline std::atomic<std::uint32_t> LogLevel_All = 7;
    /// The mask of the levels that are switched on.
    static inline std::atomic<std::uint32_t> logLevel = 7;

    // These obey the mask. A message is anything that has a text form, which is not made while its level is off.
    static void Log(const auto& msg, const host::Object* context = nullptr) {
        if (logLevel & LogLevel_Log) host::logInfo(base::formatValue(msg), context);
    }
    static void LogWarning(const auto& msg, const host::Object* context = nullptr) {
        if (logLevel & LogLevel_Warning) host::logWarning(base::formatValue(msg), context);
    }
    static void LogError(const auto& msg, const host::Object* context = nullptr) {
        if (logLevel & LogLevel_Error) host::logError(base::formatValue(msg), context);
    }

    // These ignore the mask. `fmt` is a format even without arguments, so pass outside text as an argument of "{0}".
    static void Info(std::string_view fmt, const auto&... args) { host::logInfo(base::format(fmt, args...)); }
    static void Warning(std::string_view fmt, const auto&... args) { host::logWarning(base::format(fmt, args...)); }
    static void Error(std::string_view fmt, const auto&... args) { host::logError(base::format(fmt, args...)); }
};

#pragma once

#include <functional>
#include <string>
#include <vector>

// A stand-in for the crash-report SDK: it keeps its settings and the order in which they came. Main thread.
namespace host::device {

enum class CrashLogLevel { Verbose = 0, Debug = 1, Info = 2, Warning = 3, Error = 4, Exception = 5 };

class CrashReporter {
public:
    using LogCallback = std::function<void(CrashLogLevel level, const std::string& text)>;

    bool debugMode = false;
    std::string channel, version, user;
    long delayMs = 0;
    CrashLogLevel reportLevel = CrashLogLevel::Exception;
    bool quitAfterReport = true;
    LogCallback logCallback;
    std::string appId;  ///< Set by `init`; empty before.
    bool catchesExceptions = false;

    void setDebugMode(bool on);
    void setDefaults(std::string channel, std::string version, std::string user, long delayMs);
    void setReportLevel(CrashLogLevel level);
    void setQuitAfterReport(bool quit);
    void setLogCallback(LogCallback callback);
    void init(std::string appId);
    void enableExceptionHandler();

    /// Each call as "name(arguments)", in order.
    const std::vector<std::string>& calls() const { return _calls; }

private:
    std::vector<std::string> _calls;
};

CrashReporter& crashReporter();

}  // namespace host::device

/*
 * Each setter stores its value in a public field and then appends the call as text, so a test can
 * check both the final settings and the order in which they came. Nothing here reports a crash or
 * calls the log callback.
 */
#include "host/device/crash_reporter.h"

#include "base/format.h"
#include "base/immortal.h"

namespace host::device {

void CrashReporter::setDebugMode(bool on) {
    debugMode = on;
    _calls.push_back(base::format("setDebugMode({0})", on));
}

void CrashReporter::setDefaults(std::string channel_, std::string version_, std::string user_, long delayMs_) {
    channel = std::move(channel_);
    version = std::move(version_);
    user = std::move(user_);
    delayMs = delayMs_;
    // Formatted from the members, because the parameters have been moved from by now.
    _calls.push_back(base::format("setDefaults({0}, {1}, {2}, {3})", channel, version, user, delayMs));
}

void CrashReporter::setReportLevel(CrashLogLevel level) {
    reportLevel = level;
    // The level is logged as its number, so `Warning` gives `setReportLevel(3)`.
    _calls.push_back(base::format("setReportLevel({0})", static_cast<int>(level)));
}

void CrashReporter::setQuitAfterReport(bool quit) {
    quitAfterReport = quit;
    _calls.push_back(base::format("setQuitAfterReport({0})", quit));
}

void CrashReporter::setLogCallback(LogCallback callback) {
    logCallback = std::move(callback);
    // A callable has no text form, so the log tells only whether one was given; an empty function
    // counts as "null".
    _calls.push_back(base::format("setLogCallback({0})", logCallback ? "set" : "null"));
}

void CrashReporter::init(std::string appId_) {
    appId = std::move(appId_);
    _calls.push_back(base::format("init({0})", appId));
}

void CrashReporter::enableExceptionHandler() {
    catchesExceptions = true;
    _calls.emplace_back("enableExceptionHandler()");
}

CrashReporter& crashReporter() {
    static base::Immortal<CrashReporter> reporter;
    return *reporter;
}

}  // namespace host::device

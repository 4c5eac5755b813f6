#include "launcher/boot/crash_report_mgr.h"

#include "base/format.h"
#include "host/app/application.h"
#include "host/app/log.h"
#include "host/device/crash_reporter.h"

namespace Game {

void CrashReportMgr::InitCrashReportSDK(bool release, bool isTest, const std::string& plant,
                                        const std::string& version) {
    host::device::CrashReporter& sdk = host::device::crashReporter();
    sdk.setDebugMode(release);
    sdk.setDefaults(plant, version, "", 0);
    sdk.setReportLevel(host::device::CrashLogLevel::Error);
    sdk.setQuitAfterReport(false);
    sdk.setLogCallback(nullptr);
    // The two application ids are settings of the build.
    const auto& settings = host::application();
    sdk.init(isTest ? settings.setting("crashReport.testAppId", "3f9a0c1b2d")
                    : settings.setting("crashReport.releaseAppId", "7e4d2a9c05"));
    host::logInfo(base::format("init crashreport ... test flag:{0}", isTest));
    sdk.enableExceptionHandler();
}

}  // namespace Game

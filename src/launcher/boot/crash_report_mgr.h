#pragma once

#include <string>

namespace Game {

/// Starts the crash-report SDK. The boot calls it once.
class CrashReportMgr {
public:
    /// `release` switches the SDK's debug mode on (the boot passes true for a build that is not a release build);
    /// `isTest` picks the test application id; `plant` is the channel, `version` the version text of the reports.
    static void InitCrashReportSDK(bool release, bool isTest, const std::string& plant, const std::string& version);
};

}  // namespace Game

#pragma once

#include <string>

#include "base/type_fwd.h"

namespace Platform {

/// The distribution channel of the build. "Platform_" and a member's name make the class of its channel.
enum class PlatformEnum {
    Test = 0,
    iOS_Tavrel = 1,
    Android_Tavrel = 2,
    iOS_Tavreltestflight = 3,
    Android_Quenby = 4,  ///< Has no channel class.
    Android_Varoh = 5,
    Android_Selka = 6,
    Android_Drumm = 7,
    Android_Zellu = 8,
    Android_Korbu = 9,
};
void describe(base::TypeBuilder<PlatformEnum>& type);

/// The member's name, or the number of a value without one.
std::string toText(PlatformEnum platform);

/// What "PlatformCfg.txt" holds. Absent members are empty.
struct PlatformInfo {
    std::string platform;  ///< A member name of PlatformEnum, or its number.
    std::string server;    ///< The version service.
    std::string serverSpare;
    std::string pt;  ///< The platform tag.
    std::string cdn;
    std::string channel;
    std::string branch;
    std::string appver;
    std::string language;
    std::string galog_server;
    std::string sdk_name;

    static void describe(base::TypeBuilder<PlatformInfo>& type);
};

/// The names under which listeners register for the channel's callbacks. Each constant is named for the Java-side
/// message that raises it.
struct Events {
    static constexpr const char* onInitSuccess = "Platform.Events.onInitSuccess";
    static constexpr const char* onInitFail = "Platform.Events.onInitFail";
    static constexpr const char* onLoginSuccess = "Platform.Events.onLoginSuccess";
    static constexpr const char* onLoginFail = "Platform.Events.onLoginFail";
    static constexpr const char* onSwitchLogin = "Platform.Events.onSwitchLogin";
    static constexpr const char* onLogout = "Platform.Events.onLogout";
    static constexpr const char* onFangChenMi = "Platform.Events.onFangChenMi";
    /// Without "on", unlike the others.
    static constexpr const char* onTokenInvalid = "Platform.Events.TokenInvalid";
};

/// The advertising-identifier request, which this build does not make.
class IDFA {
public:
    static void requestIDFA() {}
};

}  // namespace Platform

#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "host/device/java_bridge.h"
#include "launcher/channel/i_platform.h"

// The channel classes, one per distribution channel. An Android edition does its work by calling methods of the
// application's current activity; what each calls is one table of channel_editions.cpp. Main thread.
namespace Platform {

/// The current activity of the application, read from the engine's player class.
std::shared_ptr<host::device::JavaObject> currentActivity();

/// The operations that an edition can map to a Java call.
enum class ChannelOp {
    Init,
    LateInit,
    Login,
    UserCenter,
    Logout,
    DrawCode,
    EnterGame,
    CreateRole,
    UpgradeRole,
    RealName
};

/// What an Android edition passes to its Java method.
enum class JavaArgs {
    None,
    Role,              ///< (int serverid, servername, roleid, rolename)
    LevelFightText,    ///< Role, then (int level, String fight)
    LevelFightNumber,  ///< Role, then (int level, int fight)
    ReportRole,        ///< (roleid, "0", rolename, serverid, servername), all text
    LogOnly,           ///< No call: the role is logged.
};

struct JavaStep {
    ChannelOp op;
    const char* method;
    JavaArgs args = JavaArgs::None;
    /// A guarded step drops whatever it throws, a bad number included; the others pass it to the caller.
    bool guarded = false;
};

struct AndroidEditionTable {
    const char* platformName;
    bool sdkExit;
    /// The operation that first reads the current activity into `m_jo`.
    ChannelOp obtainsActivity;
    std::span<const JavaStep> steps;
};

/// An edition over the current activity. It skips its Java calls until it holds the activity.
class AndroidEdition : public IPlatform {
public:
    explicit AndroidEdition(const AndroidEditionTable& table) : _table(table) {}

    std::shared_ptr<host::device::JavaObject> m_jo;

    void Init() override { run(ChannelOp::Init, {}); }
    void LateInit() override { run(ChannelOp::LateInit, {}); }
    void Login() override { run(ChannelOp::Login, {}); }
    void UserCenter() override { run(ChannelOp::UserCenter, {}); }
    void Logout() override { run(ChannelOp::Logout, {}); }
    bool SDKExit() override { return _table.sdkExit; }
    void SwitchLogin() override {}
    void SocialActivities() override {}
    void DrawCode() override { run(ChannelOp::DrawCode, {}); }
    void enterGame(const std::string& serverid, const std::string& servername, const std::string& roleid,
                   const std::string& rolename) override {
        run(ChannelOp::EnterGame, {serverid, servername, roleid, rolename});
    }
    void CreateRoleInfo(const std::string& serverid, const std::string& servername, const std::string& roleid,
                        const std::string& rolename) override {
        run(ChannelOp::CreateRole, {serverid, servername, roleid, rolename});
    }
    void UpgradeRoleInfo(const std::string& serverid, const std::string& servername, const std::string& roleid,
                         const std::string& rolename, const std::string& level, const std::string& fight) override {
        run(ChannelOp::UpgradeRole, {serverid, servername, roleid, rolename, level, fight});
    }
    void ShiMingRenZheng() override { run(ChannelOp::RealName, {}); }

    std::string applicationIdentifier() const override { return {}; }
    std::string appleDeveloperTeamID() const override { return {}; }
    std::string appleURLScheme() const override { return {}; }
    std::string PlatformName() const override { return _table.platformName; }
    std::string moreInfoJson() const override { return {}; }

private:
    /// The role texts, in the order of the operation's parameters.
    struct RoleArgs {
        std::string_view serverid, servername, roleid, rolename, level, fight;
    };
    void run(ChannelOp op, const RoleArgs& role);
    void call(const JavaStep& step, const RoleArgs& role);

    const AndroidEditionTable& _table;
};

/// An edition that does nothing and only answers who it is.
class QuietEdition : public IPlatform {
public:
    struct Identity {
        std::string platformName, applicationIdentifier, appleDeveloperTeamID, appleURLScheme;
    };
    explicit QuietEdition(Identity identity) : _identity(std::move(identity)) {}

    void Init() override {}
    void LateInit() override {}
    void Login() override {}
    void UserCenter() override {}
    void Logout() override {}
    bool SDKExit() override { return false; }
    void SwitchLogin() override {}
    void SocialActivities() override {}
    void DrawCode() override {}
    void enterGame(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void CreateRoleInfo(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void UpgradeRoleInfo(const std::string&, const std::string&, const std::string&, const std::string&,
                         const std::string&, const std::string&) override {}
    void ShiMingRenZheng() override {}

    std::string applicationIdentifier() const override { return _identity.applicationIdentifier; }
    std::string appleDeveloperTeamID() const override { return _identity.appleDeveloperTeamID; }
    std::string appleURLScheme() const override { return _identity.appleURLScheme; }
    std::string PlatformName() const override { return _identity.platformName; }
    std::string moreInfoJson() const override { return {}; }

private:
    Identity _identity;
};

// clang-format off
class Platform_Android_Tavrel final : public AndroidEdition { public: Platform_Android_Tavrel(); };
class Platform_Android_Korbu final : public AndroidEdition { public: Platform_Android_Korbu(); };
class Platform_Android_Drumm final : public AndroidEdition { public: Platform_Android_Drumm(); };
class Platform_Android_Varoh final : public AndroidEdition { public: Platform_Android_Varoh(); };
class Platform_Android_Zellu final : public AndroidEdition { public: Platform_Android_Zellu(); };
class Platform_Android_Selka final : public AndroidEdition { public: Platform_Android_Selka(); };
class Platform_Test final : public QuietEdition { public: Platform_Test(); };
class Platform_iOS_Tavrel final : public QuietEdition { public: Platform_iOS_Tavrel(); };
class Platform_iOS_Tavreltestflight final : public QuietEdition { public: Platform_iOS_Tavreltestflight(); };
// clang-format on

/// A new object of the channel class of that name, such as "Platform_Test"; null when there is no such class.
std::shared_ptr<IPlatform> createChannelClass(std::string_view className);

}  // namespace Platform

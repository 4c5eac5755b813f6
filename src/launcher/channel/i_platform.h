#pragma once

#include <string>

namespace Platform {

/// One distribution channel, as the channel manager drives it. Every argument is text; `serverid` and `level` hold
/// decimal integers where a channel needs numbers. Main thread.
class IPlatform {
public:
    virtual ~IPlatform() = default;

    /// Called once, at boot.
    virtual void Init() = 0;
    /// Called once the hot-update code has started.
    virtual void LateInit() = 0;
    /// The result comes back later as a message from the Java side.
    virtual void Login() = 0;
    virtual void UserCenter() = 0;
    virtual void Logout() = 0;
    /// A fixed flag of the channel.
    virtual bool SDKExit() = 0;
    virtual void SwitchLogin() = 0;
    virtual void SocialActivities() = 0;
    virtual void DrawCode() = 0;
    virtual void enterGame(const std::string& serverid, const std::string& servername, const std::string& roleid,
                           const std::string& rolename) = 0;
    virtual void CreateRoleInfo(const std::string& serverid, const std::string& servername, const std::string& roleid,
                                const std::string& rolename) = 0;
    virtual void UpgradeRoleInfo(const std::string& serverid, const std::string& servername, const std::string& roleid,
                                 const std::string& rolename, const std::string& level, const std::string& fight) = 0;
    /// Asks for the user's real-name verification.
    virtual void ShiMingRenZheng() = 0;

    // Empty on Android.
    virtual std::string applicationIdentifier() const = 0;
    virtual std::string appleDeveloperTeamID() const = 0;
    virtual std::string appleURLScheme() const = 0;

    virtual std::string PlatformName() const = 0;
    virtual std::string moreInfoJson() const = 0;
};

}  // namespace Platform

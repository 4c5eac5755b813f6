#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/delegate.h"
#include "base/ordered_map.h"
#include "common/core/singleton_behaviour.h"
#include "launcher/channel/i_platform.h"
#include "launcher/channel/platform_enum.h"

namespace Platform {

/// The one front to the distribution channel. At boot it reads which channel the build belongs to and creates that
/// channel's class; from then on it forwards every channel operation to it. The Java side answers with messages to its
/// scene object "Singleton_PlatformMgr", which it relays to the listeners registered under each event name. Lives on
/// its own scene object, across scene loads, for the rest of the process. Main thread.
class PlatformMgr : public Engine::SingletonBehaviour<PlatformMgr> {
public:
    using EventCallback = base::Delegate<void(const std::string& param)>;

    /// May be empty; the hot-update code may replace it.
    std::shared_ptr<IPlatform> CurPlatform;
    std::string serverAddr;
    std::string platformTag;  ///< Nothing here sets it.
    std::string ptTag;
    std::string channel;
    std::string cdn;
    // Kept for the hot-update code; nothing here sets them.
    std::string uid;
    std::string token;
    PlatformEnum platformEnum = PlatformEnum::Test;

    const std::string& appver() const { return _appver; }
    /// Also sets `GameCfg::appver`.
    void setAppver(std::string appver);

    /// The engine's name for the platform it runs on.
    static std::string OS();
    /// Nothing without a current channel.
    std::optional<std::string> PlatformName() const;
    std::optional<std::string> moreInfoJson() const;

    /// Reads the text of "PlatformCfg.txt" into this and `GameCfg`. Never throws: a failure is logged, and what was set
    /// before it stays.
    void parseCfg(std::string_view content);
    /// Creates and starts the channel of `platformEnum`.
    void PlatformInit();
    /// A new object of the channel class, or null.
    static std::shared_ptr<IPlatform> getIPlatform(PlatformEnum type);

    // These do nothing without a current channel.
    void Init();
    void Login();
    void UserCenter();
    void Logout();
    void SwitchLogin();
    void SocialActivities();
    void DrawCode();
    void ShiMingRenZheng();
    void enterGame(const std::string& serverid, const std::string& servername, const std::string& roleid,
                   const std::string& rolename);
    void CreateRoleInfo(const std::string& serverid, const std::string& servername, const std::string& roleid,
                        const std::string& rolename);
    void UpgradeRoleInfo(const std::string& serverid, const std::string& servername, const std::string& roleid,
                         const std::string& rolename, const std::string& level, const std::string& fight);
    /// Drops the channel's flag.
    void SDKExit();

    /// The same callback may be registered twice, and is then called twice.
    void RegisterEvent(std::string_view eventtype, EventCallback callback);
    /// Removes the last registration of the callback.
    void UnregisterEvent(std::string_view eventtype, const EventCallback& callback);
    void ClearEvent();

    // The messages of the Java side.
    void onInitSuccess(const std::string& param);
    void onInitFail(const std::string& param);
    void onLoginSuccess(const std::string& param);
    void onLoginFail(const std::string& param);
    void onSwitchLogin(const std::string& param);
    void onLogout(const std::string& param);
    void onFangChenMi(const std::string& param);
    void onTokenInvalid(const std::string& param);
    void log(const std::string& log);

    static void describe(base::TypeBuilder<PlatformMgr>& type);

protected:
    /// The back key asks the channel for its exit.
    void onUpdate() override;

private:
    /// `secret`: the text holds account data, which the log must not show.
    void relay(const char* eventName, const std::string& param, bool secret = false);

    std::string _appver;
    base::OrderedMap<std::string, base::Multicast<const std::string&>> _events;
};

}  // namespace Platform

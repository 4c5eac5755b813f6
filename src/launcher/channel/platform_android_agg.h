#pragma once

#include <memory>
#include <optional>
#include <string>

#include "common/bridge/hot_update_bridge.h"
#include "host/device/aggregator_sdk.h"
#include "host/scene/behaviour.h"

namespace Platform {

/// The channel interface of the hot-update code over the aggregator SDK. It answers through the delegates of
/// `ISDKAdapter`, which the hot-update code must set before `Init`. The adapter is owned by its statics and the bridge,
/// so it stays callable after its scene object is gone; the object only carries an `AggAdapterObject`. Main thread.
class Platform_Android_Agg : public SDK::IPlatform,
                             public host::device::AggListener,
                             public std::enable_shared_from_this<Platform_Android_Agg> {
public:
    /// Made on first use, with a scene object of the same name that does not outlast scene loads.
    static std::shared_ptr<Platform_Android_Agg> GetPlatform();
    static host::Ref<host::SceneObject> sceneObject();

    std::optional<host::device::AggRoleInfo> role;  ///< Empty until a role text arrives; never cleared.
    bool login_Flag = false;                        ///< A login was asked for; never cleared.
    bool init_success_Flag = false;

    void Init() override;
    /// Initialises the SDK first when it has not reported success yet; the login follows on that report.
    void Login() override;
    /// Throws FormatError for a text that is not JSON, and keeps the stored role then.
    void CraerRole(const std::string& param) override;
    void SetRoleInfo(const std::string& param) override;
    void EnterGame() override;
    /// Without a stored role the adapter answers the logout itself.
    void Logout() override;
    void EnterKeFuCenter() override;
    bool OpenExitDialog() override;
    void ExitGame() override;

    void onInitSuccess() override;
    void onInitFailed(const std::optional<host::device::AggError>& error) override;
    void onLoginSuccess(const host::device::AggAccount& account) override;
    void onLoginFailed(const host::device::AggError& error) override;
    void onSwitchAccount(const host::device::AggAccount& account) override;
    void onLogoutSuccess() override;
    void onExit() override;

protected:
    host::Ref<host::SceneObject> _object;

    static host::device::AggRoleInfo parseRole(const std::string& param);
    /// The part of the initialisation-success reaction that both adapters share. True when this report is the
    /// first that set the flag.
    bool markInitialised();
};

/// The same shape with every SDK call left out, for a native layer that sends its events by name to the scene object
/// "Platform_Android_Agg_HW". Nothing here selects it.
class Platform_Android_AggHW : public Platform_Android_Agg {
public:
    static std::shared_ptr<Platform_Android_AggHW> GetPlatform();

    void Init() override;
    void Login() override;
    void CraerRole(const std::string& param) override;
    void EnterGame() override {}
    void Logout() override;
    void EnterKeFuCenter() override {}
    bool OpenExitDialog() override;
    void ExitGame() override;

    void onInitSuccess() override;

    // The messages of the native layer.
    void OnInitSuccess(const std::string& msg);
    void OnLoginSuccess(const std::string& msg);
    void OnGuestLoginSuccess(const std::string& msg);
    void OnLogOut(const std::string& msg);
};

/// What the adapter's scene object carries: it takes the messages sent to the object by name.
class AggAdapterObject : public host::Behaviour {
public:
    std::weak_ptr<Platform_Android_AggHW> adapter;

    void OnInitSuccess(const std::string& msg);
    void OnLoginSuccess(const std::string& msg);
    void OnGuestLoginSuccess(const std::string& msg);
    void OnLogOut(const std::string& msg);

    static void describe(base::TypeBuilder<AggAdapterObject>& type);
};

/// Calls for a native layer that this platform does not have; each does nothing.
class AggGame {
public:
    static void onInit() {}
    static void onLogin() {}
    static void onGuestLogin() {}
    static void onUserCenter() {}
    static void onLogout() {}
    static void onUserID(const std::string&) {}
    static void onUserToken(const std::string&) {}
    static void onUserName(const std::string&) {}
    static void onUpdateRole(const std::string& roleId, const std::string& role_name, const std::string& sv_name,
                             const std::string& role_level, const std::string& vipLevel);
};

}  // namespace Platform

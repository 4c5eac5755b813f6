#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/type_fwd.h"

// A stand-in for the aggregator channel SDK, which fronts many store channels behind one interface. It records what it
// is asked and answers through its listener on a later frame, as the real one does through the engine's messages.
// Main thread.
namespace host::device {

/// The SDK's role record. Every member is text.
struct AggRoleInfo {
    std::string serverName, serverID, gameRoleName, gameRoleID, gameRoleBalance, vipLevel, gameRoleLevel, partyName,
        roleCreateTime, profession, gameRoleGender, gameRolePower, partyId, professionId, partyRoleId, partyRoleName,
        friendlist;

    static void describe(base::TypeBuilder<AggRoleInfo>& type);
};

struct AggAccount {
    std::string uid, userName, token, errMsg;

    static void describe(base::TypeBuilder<AggAccount>& type);
};

struct AggError {
    int code = 0;
    std::string errMsg;
};

/// Receives the SDK's events, on the main thread.
class AggListener {
public:
    virtual ~AggListener() = default;

    virtual void onInitSuccess() {}
    /// The record may be absent.
    virtual void onInitFailed(const std::optional<AggError>& /*error*/) {}
    virtual void onLoginSuccess(const AggAccount& /*account*/) {}
    virtual void onLoginFailed(const AggError& /*error*/) {}
    virtual void onSwitchAccount(const AggAccount& /*account*/) {}
    virtual void onLogoutSuccess() {}
    virtual void onExit() {}

    /// For a native layer that passes events as text: {"userId", "userToken", "userName", "msg"}. Throws FormatError.
    void onLoginSuccessMessage(std::string_view message);
    void onLogoutMessage(std::string_view message);
};

class AggregatorSdk {
public:
    /// How the stand-in answers. A test switches `answers` off and raises the events itself.
    struct Answers {
        bool automatic = true;
        bool initSucceeds = true;
        bool loginSucceeds = true;
        AggAccount account{"10001", "player", "host-token", ""};
    } answers;
    /// Whether the store channel behind the SDK shows an exit dialog of its own.
    bool channelHasExitDialog = false;

    void setListener(std::weak_ptr<AggListener> listener) { _listener = std::move(listener); }
    void init();
    void login();
    void logout();
    void createRole(const AggRoleInfo& role);
    /// The role record may be absent; the SDK is asked all the same.
    void enterGame(const std::optional<AggRoleInfo>& role);
    void openServiceCentre(const std::optional<AggRoleInfo>& role);
    bool hasExitDialog();
    void exit();

    /// What the SDK was asked, in order: "init", "login", "logout", "createRole:<role id>", "enterGame:<role id>",
    /// "serviceCentre:<role id>", "hasExitDialog", "exit".
    const std::vector<std::string>& calls() const { return _calls; }

    // The events, delivered to the listener at the start of the next frame.
    void raiseInitSuccess();
    void raiseInitFailed(std::optional<AggError> error);
    void raiseLoginSuccess(AggAccount account);
    void raiseLoginFailed(AggError error);
    void raiseSwitchAccount(AggAccount account);
    void raiseLogoutSuccess();
    void raiseExit();

private:
    template <class Event>
    void deliver(Event event);

    std::weak_ptr<AggListener> _listener;
    std::vector<std::string> _calls;
};

AggregatorSdk& aggregatorSdk();

}  // namespace host::device

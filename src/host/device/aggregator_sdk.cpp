/*
 * Requests become entries in the call log, and `init`, `login`, `logout` and `exit` may also raise
 * an answering event while `answers.automatic` is set. The `raise` methods wrap their data in a
 * closure for `deliver`, which posts it to the frame loop, so the listener does not run inside the
 * request that caused the event. With `automatic` off, a test raises the events itself along the
 * same path. Text messages from a native layer skip the queue and reach the listener within the
 * call.
 */
#include "host/device/aggregator_sdk.h"

#include "base/immortal.h"
#include "base/json.h"
#include "host/app/frame_loop.h"

namespace host::device {
namespace {

/// The message form of an account.
struct AccountMessage {
    std::string userId, userToken, userName, msg;

    static void describe(base::TypeBuilder<AccountMessage>& type) {
        type.field("userId", &AccountMessage::userId);
        type.field("userToken", &AccountMessage::userToken);
        type.field("userName", &AccountMessage::userName);
        type.field("msg", &AccountMessage::msg);
    }
};

// An absent role is written as "null", so `enterGame(std::nullopt)` logs `enterGame:null`.
std::string roleId(const std::optional<AggRoleInfo>& role) { return role ? role->gameRoleID : "null"; }

}  // namespace

void AggRoleInfo::describe(base::TypeBuilder<AggRoleInfo>& type) {
    OVIX_FIELDS(type, AggRoleInfo, serverName, serverID, gameRoleName, gameRoleID, gameRoleBalance, vipLevel,
                gameRoleLevel, partyName, roleCreateTime, profession, gameRoleGender, gameRolePower, partyId,
                professionId, partyRoleId, partyRoleName, friendlist);
}

void AggAccount::describe(base::TypeBuilder<AggAccount>& type) {
    OVIX_FIELDS(type, AggAccount, uid, userName, token, errMsg);
}

// Decoding comes first, so a malformed message throws before the listener hears anything. The
// account is filled by position, name before token, while the message form declares the token
// first; as all four are strings, a swap would still compile.
void AggListener::onLoginSuccessMessage(std::string_view message) {
    const auto decoded = base::fromJson<AccountMessage>(message);
    onLoginSuccess({decoded.userId, decoded.userName, decoded.userToken, decoded.msg});
}

void AggListener::onLogoutMessage(std::string_view /*message*/) { onLogoutSuccess(); }

template <class Event>
void AggregatorSdk::deliver(Event event) {
    // The weak pointer is copied when the event is raised, so a later `setListener` does not
    // redirect events already queued. Locking keeps the listener alive while it handles the event;
    // if it has gone by then, the event is dropped.
    frameLoop().post([listener = _listener, event = std::move(event)] {
        if (const auto held = listener.lock()) event(*held);
    });
}

void AggregatorSdk::init() {
    _calls.emplace_back("init");
    if (!answers.automatic) return;
    if (answers.initSucceeds)
        raiseInitSuccess();
    else
        raiseInitFailed(AggError{1, "init refused"});
}

void AggregatorSdk::login() {
    _calls.emplace_back("login");
    if (!answers.automatic) return;
    if (answers.loginSucceeds)
        raiseLoginSuccess(answers.account);
    else
        raiseLoginFailed({2, "login refused"});
}

void AggregatorSdk::logout() {
    _calls.emplace_back("logout");
    if (answers.automatic) raiseLogoutSuccess();
}

void AggregatorSdk::createRole(const AggRoleInfo& role) { _calls.push_back("createRole:" + role.gameRoleID); }

void AggregatorSdk::enterGame(const std::optional<AggRoleInfo>& role) { _calls.push_back("enterGame:" + roleId(role)); }

void AggregatorSdk::openServiceCentre(const std::optional<AggRoleInfo>& role) {
    _calls.push_back("serviceCentre:" + roleId(role));
}

// The question is logged as well, so it shows up when a test compares the whole of `calls()`.
bool AggregatorSdk::hasExitDialog() {
    _calls.emplace_back("hasExitDialog");
    return channelHasExitDialog;
}

// With `channelHasExitDialog` false the request is logged but raises no `onExit`, even when
// answers are automatic.
void AggregatorSdk::exit() {
    _calls.emplace_back("exit");
    if (answers.automatic && channelHasExitDialog) raiseExit();
}

void AggregatorSdk::raiseInitSuccess() {
    deliver([](AggListener& listener) { listener.onInitSuccess(); });
}

void AggregatorSdk::raiseInitFailed(std::optional<AggError> error) {
    deliver([error = std::move(error)](AggListener& listener) { listener.onInitFailed(error); });
}

void AggregatorSdk::raiseLoginSuccess(AggAccount account) {
    deliver([account = std::move(account)](AggListener& listener) { listener.onLoginSuccess(account); });
}

void AggregatorSdk::raiseLoginFailed(AggError error) {
    deliver([error = std::move(error)](AggListener& listener) { listener.onLoginFailed(error); });
}

void AggregatorSdk::raiseSwitchAccount(AggAccount account) {
    deliver([account = std::move(account)](AggListener& listener) { listener.onSwitchAccount(account); });
}

void AggregatorSdk::raiseLogoutSuccess() {
    deliver([](AggListener& listener) { listener.onLogoutSuccess(); });
}

void AggregatorSdk::raiseExit() {
    deliver([](AggListener& listener) { listener.onExit(); });
}

AggregatorSdk& aggregatorSdk() {
    static base::Immortal<AggregatorSdk> sdk;
    return *sdk;
}

}  // namespace host::device

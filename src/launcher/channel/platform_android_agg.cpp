/*
 * Turns the hot-update code's channel calls into aggregator SDK calls and carries the SDK's
 * reports back through the ISDKAdapter delegates. Two flags tie login to initialisation, so the
 * SDK's login starts only after a success report, whichever was asked for first. The stored role
 * decides who answers a logout. The HW adapter calls no SDK; its events arrive as named messages
 * at an AggAdapterObject, which passes them on through a weak pointer.
 */
#include "launcher/channel/platform_android_agg.h"

#include "base/immortal.h"
#include "base/json.h"
#include "base/type_builder.h"
#include "common/bridge/game_callbacks.h"
#include "common/config/ga_entrance.h"
#include "common/core/loger.h"
#include "host/app/application.h"

namespace Platform {
namespace {

using host::device::aggregatorSdk;
using HotBridge::ISDKAdapter;

std::string accountText(const host::device::AggAccount& account) { return base::toJson(account); }

}  // namespace

std::shared_ptr<Platform_Android_Agg> Platform_Android_Agg::GetPlatform() {
    static base::Immortal<std::shared_ptr<Platform_Android_Agg>> instance;
    // The pointer is stored only when the setup is complete, so a throw on the way leaves it null
    // and the next call starts over.
    if (!*instance) {
        auto adapter = std::make_shared<Platform_Android_Agg>();
        adapter->_object = host::SceneObject::create("Platform_Android_Agg");
        // This component gets no adapter, so the messages it takes by name are dropped; the events
        // of this class arrive through the listener interface.
        adapter->_object->addComponent<AggAdapterObject>();
        *instance = std::move(adapter);
    }
    return *instance;
}

host::Ref<host::SceneObject> Platform_Android_Agg::sceneObject() { return GetPlatform()->_object; }

void Platform_Android_Agg::Init() {
    ISDKAdapter::bindSceneObject(_object);
    // The listener goes in before init, so that no report can come too early. weak_from_this is
    // empty unless a shared_ptr owns the adapter, as GetPlatform arranges.
    aggregatorSdk().setListener(weak_from_this());
    aggregatorSdk().init();
    ovix::common::GaEntrance::addNewGaLog(ovix::common::GATypeEntrance::enterData, 8);
}

void Platform_Android_Agg::Login() {
    // Set before the branch because onInitSuccess reads it. Example: a Login before any success
    // report runs init; the report finds this flag true and calls Login again, which now takes the
    // login branch.
    login_Flag = true;
    if (init_success_Flag)
        aggregatorSdk().login();
    else
        aggregatorSdk().init();
}

host::device::AggRoleInfo Platform_Android_Agg::parseRole(const std::string& param) {
    return base::fromJson<host::device::AggRoleInfo>(param);
}

void Platform_Android_Agg::CraerRole(const std::string& param) {
    // When the parse throws, the SDK is not called either.
    role = parseRole(param);
    aggregatorSdk().createRole(*role);
}

void Platform_Android_Agg::SetRoleInfo(const std::string& param) { role = parseRole(param); }

void Platform_Android_Agg::EnterGame() { aggregatorSdk().enterGame(role); }

void Platform_Android_Agg::Logout() {
    Loger::Log("AggLogout");
    // After the first role text every logout goes to the SDK, whose answer comes back through
    // onLogoutSuccess.
    if (role)
        aggregatorSdk().logout();
    else
        ISDKAdapter::LogoutSuccess();
}

void Platform_Android_Agg::EnterKeFuCenter() { aggregatorSdk().openServiceCentre(role); }

// True means that the SDK has its own dialog and takes over, with onExit ending the application;
// false means that the delegate was asked instead.
bool Platform_Android_Agg::OpenExitDialog() {
    if (aggregatorSdk().hasExitDialog()) {
        aggregatorSdk().exit();
        return true;
    }
    ISDKAdapter::OpenExitDialog();
    return false;
}

void Platform_Android_Agg::ExitGame() {
    if (!host::application().isMobile()) host::application().quit();
    aggregatorSdk().exit();
}

bool Platform_Android_Agg::markInitialised() {
    // Read before the flag is set, so a second success report returns false and cannot start a
    // second login.
    const bool first = !init_success_Flag;
    init_success_Flag = true;
    host::logInfo("agg init success....");
    return first;
}

void Platform_Android_Agg::onInitSuccess() {
    // An `Init` followed at once by a `Login` initialises twice; only the first report goes on to the login.
    if (markInitialised() && login_Flag) {
        host::logInfo("call login in InitSuccess....");
        Login();
    }
}

// Leaves init_success_Flag as it is: while that is still false, the next Login runs init again.
void Platform_Android_Agg::onInitFailed(const std::optional<host::device::AggError>& error) {
    host::logInfo("agg init onInitFailed...." + (error ? error->errMsg : std::string()));
}

void Platform_Android_Agg::onLoginSuccess(const host::device::AggAccount& account) {
    ISDKAdapter::LoginSuccess(accountText(account));
}

void Platform_Android_Agg::onLoginFailed(const host::device::AggError& error) {
    // The SDK's text is an argument: a brace in it must not be read as a format.
    Loger::Error("login failed:{0}", error.errMsg);
    ISDKAdapter::LoginFailed(error.errMsg);
}

void Platform_Android_Agg::onSwitchAccount(const host::device::AggAccount& account) {
    ISDKAdapter::SwichAccount(accountText(account));
}

void Platform_Android_Agg::onLogoutSuccess() { ISDKAdapter::LogoutSuccess(); }

void Platform_Android_Agg::onExit() { host::application().quit(); }

std::shared_ptr<Platform_Android_AggHW> Platform_Android_AggHW::GetPlatform() {
    // A static of its own, separate from the base class's, so both adapters can exist side by
    // side.
    static base::Immortal<std::shared_ptr<Platform_Android_AggHW>> instance;
    if (!*instance) {
        auto adapter = std::make_shared<Platform_Android_AggHW>();
        adapter->_object = host::SceneObject::create("Platform_Android_Agg_HW");
        adapter->_object->addComponent<AggAdapterObject>(
            [&adapter](AggAdapterObject& object) { object.adapter = adapter; });
        *instance = std::move(adapter);
    }
    return *instance;
}

void Platform_Android_AggHW::Init() {
    ISDKAdapter::bindSceneObject(_object);
    ovix::common::GaEntrance::addNewGaLog(ovix::common::GATypeEntrance::enterData, 8);
}

void Platform_Android_AggHW::Login() { login_Flag = true; }

void Platform_Android_AggHW::CraerRole(const std::string& param) { role = parseRole(param); }

void Platform_Android_AggHW::Logout() {
    Loger::Log("AggLogout");
    if (!role) ISDKAdapter::LogoutSuccess();
}

bool Platform_Android_AggHW::OpenExitDialog() {
    ISDKAdapter::OpenExitDialog();
    return false;
}

void Platform_Android_AggHW::ExitGame() {
    if (!host::application().isMobile()) host::application().quit();
}

// Unlike the base class, this does not call Login, so it can ignore whether the report is the
// first.
void Platform_Android_AggHW::onInitSuccess() {
    markInitialised();
    if (login_Flag) {
        host::logInfo("call login in InitSuccess....");
        login_Flag = true;
    }
}

// Only the capital letter separates this message entry from the listener method it calls.
void Platform_Android_AggHW::OnInitSuccess(const std::string& /*msg*/) {
    host::logInfo("AggSdkListener  onInitSuccess");
    onInitSuccess();
}

void Platform_Android_AggHW::OnLoginSuccess(const std::string& msg) { onLoginSuccessMessage(msg); }

void Platform_Android_AggHW::OnGuestLoginSuccess(const std::string& msg) { onLoginSuccessMessage(msg); }

void Platform_Android_AggHW::OnLogOut(const std::string& msg) { onLogoutMessage(msg); }

// The lock fails when the adapter is gone or was never set, and the message is then dropped;
// otherwise it keeps the adapter alive during the call.
void AggAdapterObject::OnInitSuccess(const std::string& msg) {
    if (const auto held = adapter.lock()) held->OnInitSuccess(msg);
}
void AggAdapterObject::OnLoginSuccess(const std::string& msg) {
    if (const auto held = adapter.lock()) held->OnLoginSuccess(msg);
}
void AggAdapterObject::OnGuestLoginSuccess(const std::string& msg) {
    if (const auto held = adapter.lock()) held->OnGuestLoginSuccess(msg);
}
void AggAdapterObject::OnLogOut(const std::string& msg) {
    if (const auto held = adapter.lock()) held->OnLogOut(msg);
}

void AggAdapterObject::describe(base::TypeBuilder<AggAdapterObject>& type) {
    type.named("Platform.AggAdapterObject");
    type.extends<host::Behaviour>();
    // Messages are matched by these quoted names, so a method renamed in C++ must keep its text
    // here.
    type.method("OnInitSuccess", &AggAdapterObject::OnInitSuccess);
    type.method("OnLoginSuccess", &AggAdapterObject::OnLoginSuccess);
    type.method("OnGuestLoginSuccess", &AggAdapterObject::OnGuestLoginSuccess);
    type.method("OnLogOut", &AggAdapterObject::OnLogOut);
}

void AggGame::onUpdateRole(const std::string&, const std::string&, const std::string&, const std::string&,
                           const std::string&) {}

}  // namespace Platform

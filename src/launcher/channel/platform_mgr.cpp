/*
 * Selects the distribution channel from the configuration text and stands between it and the rest
 * of the program. The calls must come in order: parseCfg sets platformEnum, then PlatformInit
 * builds the channel object for that value and starts it. After that, operations go out through
 * CurPlatform, and the answers come in as named messages that relay hands to the listeners in the
 * event table. Failures while reading, creating or starting are logged, so boot goes on, if need
 * be without a channel.
 */
#include "launcher/channel/platform_mgr.h"

#include "base/enum_text.h"
#include "base/json.h"
#include "base/type_builder.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "host/app/application.h"
#include "host/app/input.h"
#include "launcher/channel/channel_editions.h"

namespace Platform {
namespace {

using ovix::common::GameCfg;

// Writes two error lines: the bare message, then the same message with the exception's type name
// in front.
void logWithStack(const std::exception& error) {
    Loger::LogError(error.what());
    Loger::LogError(base::errorTypeName(error) + ": " + error.what());
}

}  // namespace

void PlatformMgr::setAppver(std::string appver) {
    _appver = std::move(appver);
    // Copied from the member, because the parameter has been moved from by now.
    GameCfg::appver = _appver;
}

std::string PlatformMgr::OS() { return base::enumName(host::application().platform); }

// An empty optional means that there is no channel, which differs from a channel whose name is
// empty text.
std::optional<std::string> PlatformMgr::PlatformName() const {
    return CurPlatform ? std::optional(CurPlatform->PlatformName()) : std::nullopt;
}

std::optional<std::string> PlatformMgr::moreInfoJson() const {
    return CurPlatform ? std::optional(CurPlatform->moreInfoJson()) : std::nullopt;
}

void PlatformMgr::parseCfg(std::string_view content) {
    try {
        const auto info = base::fromJson<PlatformInfo>(content);
        // Accepts a name or a number, so "Android_Varoh" and "5" select the same channel. This
        // check comes before the first assignment: malformed JSON or an unknown channel leaves all
        // earlier settings untouched.
        const std::optional<PlatformEnum> parsed = base::parseEnum<PlatformEnum>(info.platform);
        if (!parsed) throw base::ArgumentError("Requested value '" + info.platform + "' was not found.");
        platformEnum = *parsed;
        serverAddr = info.server;
        ptTag = info.pt;
        cdn = info.cdn;
        setAppver(info.appver);
        channel = info.channel;
        GameCfg::channel = info.channel;
        GameCfg::cdn = info.cdn;
        GameCfg::serverAddr = info.server;
        GameCfg::serverSpareAddr = info.serverSpare;
        GameCfg::ptTag = info.pt;
        GameCfg::branch = info.branch;
        GameCfg::galog_server = info.galog_server;
        GameCfg::sdk_name = info.sdk_name;
        // An absent language keeps the one already set. The other settings have no such check, so
        // an absent cdn, for example, overwrites the old value with empty text.
        if (!info.language.empty()) GameCfg::language = info.language;
    } catch (const std::exception& error) {
        host::logError(base::format("parse platform info exception{0}", error.what()));
    }
}

void PlatformMgr::PlatformInit() {
    // Replaces the old channel even when the result is null; the forwarding calls then do nothing.
    CurPlatform = getIPlatform(platformEnum);
    if (CurPlatform) {
        try {
            // A throw here is only logged and CurPlatform stays set, so later operations still
            // reach a channel whose start failed.
            CurPlatform->Init();
        } catch (const std::exception& error) {
            logWithStack(error);
        }
    }
    Loger::Log("当前渠道：" + toText(platformEnum));
}

std::shared_ptr<IPlatform> PlatformMgr::getIPlatform(PlatformEnum type) {
    // The name is the only link between enum and class. Android_Varoh gives
    // "Platform_Android_Varoh"; a value without a name, such as 42, gives "Platform_42", for which
    // there is no class, so the result is null.
    const std::string className = base::format("Platform_{0}", toText(type));
    try {
        if (auto created = createChannelClass(className)) return created;
        Loger::LogError(base::format("没有找到类型{0}对应的PlatformClass", className));
    } catch (const std::exception& error) {
        logWithStack(error);
    }
    return nullptr;
}

// Unlike PlatformInit, this and the other forwarding calls catch nothing: what the channel throws
// reaches the caller.
void PlatformMgr::Init() {
    if (CurPlatform) CurPlatform->Init();
}
void PlatformMgr::Login() {
    if (CurPlatform) CurPlatform->Login();
}
void PlatformMgr::UserCenter() {
    if (CurPlatform) CurPlatform->UserCenter();
}
void PlatformMgr::Logout() {
    if (CurPlatform) CurPlatform->Logout();
}
void PlatformMgr::SwitchLogin() {
    if (CurPlatform) CurPlatform->SwitchLogin();
}
void PlatformMgr::SocialActivities() {
    if (CurPlatform) CurPlatform->SocialActivities();
}
void PlatformMgr::DrawCode() {
    if (CurPlatform) CurPlatform->DrawCode();
}
void PlatformMgr::ShiMingRenZheng() {
    if (CurPlatform) CurPlatform->ShiMingRenZheng();
}
void PlatformMgr::enterGame(const std::string& serverid, const std::string& servername, const std::string& roleid,
                            const std::string& rolename) {
    if (CurPlatform) CurPlatform->enterGame(serverid, servername, roleid, rolename);
}
void PlatformMgr::CreateRoleInfo(const std::string& serverid, const std::string& servername, const std::string& roleid,
                                 const std::string& rolename) {
    if (CurPlatform) CurPlatform->CreateRoleInfo(serverid, servername, roleid, rolename);
}
// Level and fight travel as text. A channel whose Java method takes numbers converts them itself,
// so a bad number can throw out of this call when the channel's step is not guarded.
void PlatformMgr::UpgradeRoleInfo(const std::string& serverid, const std::string& servername, const std::string& roleid,
                                  const std::string& rolename, const std::string& level, const std::string& fight) {
    if (CurPlatform) CurPlatform->UpgradeRoleInfo(serverid, servername, roleid, rolename, level, fight);
}
void PlatformMgr::SDKExit() {
    if (CurPlatform) CurPlatform->SDKExit();
}

void PlatformMgr::RegisterEvent(std::string_view eventtype, EventCallback callback) {
    // The first registration under a name creates its chain. The name is not checked against
    // Events, so a misspelled one is accepted and its callback is never reached by a message.
    _events[eventtype].add(std::move(callback));
}

void PlatformMgr::UnregisterEvent(std::string_view eventtype, const EventCallback& callback) {
    auto* chain = _events.find(eventtype);
    if (!chain) {
        Loger::LogWarning(base::format("{0} is not contained!", eventtype));
        return;
    }
    chain->remove(callback);
    // Dropping the emptied chain makes a further call for this name take the warning path above.
    // The chain pointer must not be used after this.
    if (chain->empty()) _events.erase(eventtype);
}

void PlatformMgr::ClearEvent() { _events.clear(); }

void PlatformMgr::onInitSuccess(const std::string& param) { relay(Events::onInitSuccess, param); }
void PlatformMgr::onInitFail(const std::string& param) { relay(Events::onInitFail, param); }
// Login and account switch are the two messages marked secret; the listeners still get the full
// text.
void PlatformMgr::onLoginSuccess(const std::string& param) { relay(Events::onLoginSuccess, param, true); }
void PlatformMgr::onLoginFail(const std::string& param) { relay(Events::onLoginFail, param); }
void PlatformMgr::onSwitchLogin(const std::string& param) { relay(Events::onSwitchLogin, param, true); }
void PlatformMgr::onLogout(const std::string& param) { relay(Events::onLogout, param); }
void PlatformMgr::onFangChenMi(const std::string& param) { relay(Events::onFangChenMi, param); }
void PlatformMgr::onTokenInvalid(const std::string& param) { relay(Events::onTokenInvalid, param); }
void PlatformMgr::log(const std::string& log) { Loger::Log(log); }

void PlatformMgr::relay(const char* eventName, const std::string& param, bool secret) {
    // Logged before the lookup, so a message that nobody listens for still leaves a trace.
    Loger::LogWarning(base::format("渠道回调{0}, 参数{1}", eventName, secret ? "***" : param));
    const auto* chain = _events.find(eventName);
    if (!chain) return;
    // A snapshot: a listener may unregister, or clear the table.
    const base::Multicast<const std::string&> listeners = *chain;
    // Because of the copy, a listener that an earlier one unregisters is still called in this
    // round, and one registered meanwhile waits for the next message.
    listeners.forEach([&param](const EventCallback& callback) {
        // The try is inside the loop, so one failing listener does not stop the rest: if the
        // second of three throws, the third still runs.
        try {
            callback(param);
        } catch (const std::exception& error) {
            Loger::LogError(base::errorTypeName(error) + ": " + error.what());
        }
    });
}

void PlatformMgr::onUpdate() {
    // Goes through this class's own SDKExit, which checks for a channel, so the key does nothing
    // before one exists.
    if (host::input().wentDown(host::Key::Escape)) SDKExit();
}

void PlatformMgr::describe(base::TypeBuilder<PlatformMgr>& type) {
    type.named("Platform.PlatformMgr");
    type.extends<Engine::BehaviourBase>();
    // Java messages find their method by these names, so a new message needs an entry here as well
    // as a method.
    type.method("onInitSuccess", &PlatformMgr::onInitSuccess);
    type.method("onInitFail", &PlatformMgr::onInitFail);
    type.method("onLoginSuccess", &PlatformMgr::onLoginSuccess);
    type.method("onLoginFail", &PlatformMgr::onLoginFail);
    type.method("onSwitchLogin", &PlatformMgr::onSwitchLogin);
    type.method("onLogout", &PlatformMgr::onLogout);
    type.method("onFangChenMi", &PlatformMgr::onFangChenMi);
    type.method("onTokenInvalid", &PlatformMgr::onTokenInvalid);
    type.method("log", &PlatformMgr::log);
}

}  // namespace Platform

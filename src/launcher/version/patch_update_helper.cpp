#include "launcher/version/patch_update_helper.h"

#include "base/json.h"
#include "base/type_builder.h"
#include "common/config/ga_entrance.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "common/core/routine_executor.h"
#include "host/app/application.h"
#include "host/web/web_request.h"
#include "launcher/patch/game_loading.h"
#include "launcher/screens/game_entrance_confirm_panel.h"
#include "launcher/version/http_request_helper.h"

namespace Game {
namespace {

using ovix::common::GameCfg;

/// Where the editor takes its content from.
constexpr const char* developmentContentUrl = "http://192.168.1.10:8080/content";

constexpr int attemptsBeforeDialog = 6;
constexpr int cycleLength = 7;

}  // namespace

void PatchUpdateHelper::NodeData::describe(base::TypeBuilder<NodeData>& type) {
    type.field("download", &NodeData::download);
    type.field("audit", &NodeData::audit);
    type.field("tover", &NodeData::tover);
    type.field("url", &NodeData::url);
    type.field("forceUpdate", &NodeData::forceUpdate);
    type.field("login", &NodeData::login);
    type.field("login2", &NodeData::login2);
    type.field("pt", &NodeData::pt);
}

void PatchUpdateHelper::ResPatchData::describe(base::TypeBuilder<ResPatchData>& type) {
    type.field("status", &ResPatchData::status);
    type.field("msg", &ResPatchData::msg);
    type.field("data", &ResPatchData::data);
}

void PatchUpdateHelper::initUpdateUrl(Callback cb) {
    defUpdateUrl = developmentContentUrl;
    Loger::Log("start get update url...");
    getUpdateUrl([cb](int code, const std::string& url, bool audit) { onAttempt(code, url, audit, cb); });
}

void PatchUpdateHelper::getUpdateUrl(AttemptCallback cb) {
    initVerCertificate();
    if (host::application().isEditor) {
        cb(1, defUpdateUrl, false);
        return;
    }
    Loger::Log("get appinfo...");
    Loger::Log("checkversion...");
    showLoadingText("verify_clientver");
    ovix::common::GaEntrance::addNewGaLog(ovix::common::GATypeEntrance::enterData, 4);
    HttpRequestHelper::reqHttpWithParam("version", {},
                                        [cb](int code, const std::string& text) { onReply(code, text, cb); });
}

void PatchUpdateHelper::onReply(int code, const std::string& text, const AttemptCallback& cb) {
    Loger::Log("checkversion result...:" + text);
    std::string url;
    bool audit = false;
    if (code == 1 && text.empty())
        code = -2;
    else if (code == 1) {
        try {
            const auto reply = base::fromJson<ResPatchData>(text);
            if (reply.status == 1 && reply.data) {
                const NodeData& data = *reply.data;
                url = data.url;
                if (!data.login.empty()) GameCfg::serverAddr = data.login;
                if (!data.login2.empty()) GameCfg::serverSpareAddr = data.login2;
                if (!data.pt.empty()) GameCfg::ptTag = data.pt;
                audit = data.audit;
                code = data.forceUpdate ? 99 : 1;
            } else
                code = -3;  // Also a good status without data, which names no address.
        } catch (const std::exception& error) {
            Loger::Log(base::format("get update url exception...{0}", error.what()));
            code = -3;
        }
    }
    cb(code, url, audit);
}

void PatchUpdateHelper::onAttempt(int code, const std::string& url, bool audit, const Callback& cb) {
    using Panel = GameEntranceConfirmPanel;
    if (code == 1) {
        _getUpdateCount = 0;
        cb(url, audit);
    } else if (code == 99) {
        _getUpdateCount = 0;
        Panel::me().showConfirm(
            Panel::ConfirmType::warning, Panel::PageType::updateAPK, "", [url] { linkToAppShop(url); }, nullptr, true);
    } else if (_getUpdateCount < attemptsBeforeDialog) {
        retryUpdateUrl(cb);
        Loger::LogError("start get update url failed:" + std::to_string(code));
    } else {
        Panel::me().showConfirm(
            Panel::ConfirmType::confirm, Panel::PageType::connectFail, "", [cb] { retryUpdateUrl(cb); },
            [] { host::application().quit(); });
    }
}

void PatchUpdateHelper::retryUpdateUrl(Callback cb) {
    if (++_getUpdateCount == cycleLength) _getUpdateCount = 1;
    RoutineExecutor::DoStartRoutineQueue(reGetUpdateUrl(std::move(cb)));
}

host::Routine PatchUpdateHelper::reGetUpdateUrl(Callback cb) {
    co_yield host::waitSeconds(1);
    initUpdateUrl(std::move(cb));
}

void PatchUpdateHelper::initVerCertificate() {
    host::setCertificateHook(&PatchUpdateHelper::onRemoteCertificateValidationCallback);
}

void PatchUpdateHelper::linkToAppShop(const std::string& url) { Loger::Log("跳转到应用商店:" + url); }

}  // namespace Game

#include "launcher/boot/game_orig_set_parser.h"

#include "base/files.h"
#include "base/json.h"
#include "base/type_builder.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "host/web/web_request.h"

namespace Game {

using ovix::common::GameCfg;

void GameOrigSetInfo::describe(base::TypeBuilder<GameOrigSetInfo>& type) {
    type.field("enable_sdk", &GameOrigSetInfo::enable_sdk);
    type.field("offline", &GameOrigSetInfo::offline);
    type.field("renderQuality", &GameOrigSetInfo::renderQuality);
    type.field("full_pack", &GameOrigSetInfo::full_pack);
    type.field("video_url", &GameOrigSetInfo::video_url);
}

bool GameOrigSetParser::isReqError(const host::WebRequest& request) {
    if (request.result() == host::WebRequest::Result::Success) return false;
    Loger::LogError("加载本地文件 错误：" + request.error() + "  " + request.url());
    return true;
}

host::Routine GameOrigSetParser::initSetInfo() {
    const auto request = host::WebRequest::get((base::Path(GameCfg::StreamingDataPath) / game_orig_setCfg).string());
    co_yield request;
    parseCfg(isReqError(*request) ? std::string_view() : request->text());
}

void GameOrigSetParser::parseCfg(std::string_view content) {
    try {
        initSetData(base::fromJson<GameOrigSetInfo>(content));
    } catch (const std::exception& error) {
        Loger::Error("parse gameset info exception{0}", error.what());
    }
}

void GameOrigSetParser::initSetData(const GameOrigSetInfo& info) {
    GameCfg::isEnableSDK = info.enable_sdk != 0;
    GameCfg::useOfflineRes = info.offline == 1;
    GameCfg::defaultRenderQuality = info.renderQuality;
    GameCfg::full_pack = info.full_pack;
    GameCfg::GLOBAL_VIDEO_URL = info.video_url;
}

}  // namespace Game

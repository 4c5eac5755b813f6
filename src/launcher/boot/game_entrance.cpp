#include "launcher/boot/game_entrance.h"

#include "base/files.h"
#include "base/type_builder.h"
#include "common/config/ga_entrance.h"
#include "common/config/game_cfg.h"
#include "common/config/global_game_config.h"
#include "common/core/loger.h"
#include "host/app/application.h"
#include "host/assets/asset_folder.h"
#include "host/assets/asset_source.h"
#include "host/scene/scene_object.h"
#include "host/web/web_request.h"
#include "launcher/boot/crash_report_mgr.h"
#include "launcher/boot/game_orig_set_parser.h"
#include "launcher/channel/platform_mgr.h"
#include "launcher/hotload/hot_update_entrance.h"
#include "launcher/patch/game_loading.h"
#include "launcher/screens/loading_inner_panel.h"
#include "launcher/screens/local_language_cfg.h"
#include "launcher/version/game_version_reader_help.h"
#include "launcher/version/patch_update_helper.h"
#include "resource/core/resource_manager.h"
#include "resource/resource_sys_initer.h"

namespace Game {
namespace {

using ovix::common::GameCfg;

}  // namespace

const char* const GameEntrance::testPlatformCfg =
    R"({"platform": "Test", "pt": "pt82", "server": "http://192.168.1.10:9000", "cdn": "http://192.168.1.10:8080"})";

void GameEntrance::describe(base::TypeBuilder<GameEntrance>& type) { type.extends<host::Behaviour>(); }

void GameEntrance::onCreate() {
    closeEngineAnalytics();
    ovix::common::GaEntrance::addNewGaLog(ovix::common::GATypeEntrance::enterData, 1);
    GameCfg::InitCfg();
    startRoutine(newIniter());
}

void GameEntrance::onUpdate() {
    if (_updateResource) ovix::resource::ResourceManager::update();
    GameLoading::update();
}

void GameEntrance::closeEngineAnalytics() {
    host::application().analytics = {.enabled = false,
                                     .deviceStats = false,
                                     .initializeOnStartup = false,
                                     .limitUserTracking = false,
                                     .performanceReporting = false};
}

host::Routine GameEntrance::newIniter() {
    GameLoading::initLoading();
    host::screen().neverSleep = true;
    co_yield GameOrigSetParser::initSetInfo();
    co_yield initPlatformInfo();

    initLocalLanguage();
    initCrashReport();
    GameVersionReaderHelp::initialGameVersion();
    const host::Ref<GameEntrance> self(this);
    PatchUpdateHelper::initUpdateUrl([self](const std::string& url, bool audit) {
        GameCfg::isAudit = audit;
        initResourceSystem(url, [self] {
            if (self) self->updateResource();
        });
    });
    co_yield host::nextFrame;
}

bool GameEntrance::isReqError(const host::WebRequest& request) { return GameOrigSetParser::isReqError(request); }

host::Routine GameEntrance::initPlatformInfo() {
    const auto request = host::WebRequest::get((base::Path(GameCfg::StreamingDataPath) / "PlatformCfg.txt").string());
    co_yield request;
    std::string content;
    if (isReqError(*request)) {
        Loger::LogError("读取渠道cfg错误 " + request->url() + "  " + request->error() + "。使用Test内容");
        content = testPlatformCfg;
    } else
        content = request->text();
    Platform::PlatformMgr& platform = *Platform::PlatformMgr::me();
    platform.parseCfg(content);
    platform.PlatformInit();
}

void GameEntrance::initLocalLanguage() {
    try {
        const auto table = host::builtinResources().load<LocalLanguageCfg>(LaunchTextKeys::tableAsset);
        if (!table) throw base::FileNotFoundError(LaunchTextKeys::tableAsset);
        GameCfg::localLanguageMaps = table->getLangMaps(GameCfg::language);
    } catch (const std::exception&) {
        Loger::LogError("parse local langed failed.");
    }
}

void GameEntrance::initCrashReport() {
    const Platform::PlatformMgr& platform = *Platform::PlatformMgr::me();
    CrashReportMgr::InitCrashReportSDK(!GameCfg::isRelease, platform.platformEnum == Platform::PlatformEnum::Test,
                                       GameCfg::ptTag,
                                       platform.appver() + "_" + ovix::resource::ResourceManager::tag());
}

void GameEntrance::initResourceSystem(std::string res_url, base::Delegate<void()> cb) {
    const auto& debug = GlobalGameConfig::debugHotCfg();
    if (debug.useDebugRes) res_url = debug.debug_hotres_url;
    GameCommonNs::ResourceSysIniter::Parameters parameters;
    parameters["url"] = res_url;
    Loger::Log(base::format("down url:{0} audit:{1}", res_url, GameCfg::isAudit));
    using Mode = GameCommonNs::ResourceSysIniter::ERunMode;
    Mode mode;
    if (host::application().isEditor)
        mode = s_useAssetBundleInEditor ? Mode::ERM_Network : Mode::ERM_Editor;
    else
        mode = GameCfg::useOfflineRes ? Mode::ERM_Offline : Mode::ERM_Network;
    GameCommonNs::ResourceSysIniter::init("Pkg", mode, parameters, std::move(cb));
}

void GameEntrance::updateResource() {
    GameLoading::_patchDlFinishedCb = {host::Ref<GameEntrance>(this), &GameEntrance::onResUpdateFinished};
    GameLoading::startLoading();
}

void GameEntrance::onResUpdateFinished() {
    Loger::Log("更新资源完成...");
    enterGame();
}

void GameEntrance::enterGame() {
    showLoadingText(LaunchTextKeys::init_first);
    const host::Ref<GameEntrance> self(this);
    GameRuntime::HotUpdateEntrance::init([self] {
        ovix::resource::ResourceManager::LoadAsset(versionUpdateTemplate,
                                                   [self](const ovix::resource::AssetPtr& handle) {
                                                       if (self) self->startGameVersion(handle);
                                                   });
    });
}

void GameEntrance::startGameVersion(const std::shared_ptr<ovix::resource::UAsset>& handle) {
    const auto original = handle->isValid() ? handle->GetObject().as<host::SceneObject>() : nullptr;
    if (!original) {
        // Nothing hands the game over without it, so the loading screen would stay up without a word.
        Loger::LogError(base::format("the start-up stops: the content holds no version-update template at {0}",
                                     handle->assetPath()));
        return;
    }
    Loger::Log("start game update ...");
    _updateResource = false;
    _versionTemplate = handle;
    host::instantiate(original);
}

void GameEntrance::onLoadingProgress(float fProgress, bool) { GameLoading::setMainProgress(fProgress); }

}  // namespace Game

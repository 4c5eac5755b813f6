/*
 * Brings the game from its first scene object to the start of play. VersionUpdate creates a
 * lasting object with a GameStarter, whose doStart runs init and then enterGame in one go. init
 * fills the static fields of HotUpdateBridge before the game's own initialisation begins. Progress
 * reported afterwards comes back through _startCallback to the loading screen.
 */
#include "launcher/hotload/game_starter.h"

#include "base/type_builder.h"
#include "common/bridge/hot_update_bridge.h"
#include "common/config/game_cfg.h"
#include "host/app/application.h"
#include "host/app/clock.h"
#include "host/app/input.h"
#include "launcher/bridges/effect_adapter_impl.h"
#include "launcher/bridges/gm_handler_main.h"
#include "launcher/channel/platform_android_agg.h"
#include "launcher/channel/platform_mgr.h"
#include "launcher/hotload/hot_script.h"
#include "launcher/patch/game_loading.h"
#include "render/scene/effect_setter_ex.h"

namespace HotBridge {

void HotUpdateBridgeIniter::init() {
    HotUpdateBridge::ILScriptBri = std::make_shared<HotScriptAdapterImpl>();
    HotUpdateBridge::platform = Platform::Platform_Android_Agg::GetPlatform();
    auto gmHandler = std::make_shared<Game::GMHandler_main>();
    // The handler is initialised before it is put in the bridge, so a reader of the bridge does
    // not meet it half ready.
    gmHandler->init();
    HotUpdateBridge::gmHandler = std::move(gmHandler);
    HotUpdateBridge::effectAdapter = std::make_shared<ILBridge::EffectAdapterImpl>();
}

}  // namespace HotBridge

namespace Game {

void VersionUpdate::describe(base::TypeBuilder<VersionUpdate>& type) {
    type.extends<host::Behaviour>();
    type.field("progressDesc", &VersionUpdate::progressDesc);
    type.field("_isDoUpdate", &VersionUpdate::_isDoUpdate).transient();
}

void VersionUpdate::onCreate() {
    host::clock().timeScale = 1;
    sceneObject().keepAcrossScenes();
    preLogin();
}

void VersionUpdate::preLogin() {
    const host::Ref<host::SceneObject> start = host::SceneObject::create("gameStart");
    // The new object is separate from this one, so it has to be marked on its own to outlive a
    // scene change.
    start->keepAcrossScenes();
    start->addComponent<GameStarter>()->doStart({this, &VersionUpdate::onStartCallback});
}

void VersionUpdate::onVarohUpdateApk() { host::application().quit(); }

void GameStarter::describe(base::TypeBuilder<GameStarter>& type) { type.extends<Engine::BehaviourBase>(); }

void GameStarter::doStart(ProgressCallback) {
    // Has to be set before enterGame, which hands it on to the game.
    _startCallback = ProgressCallback(host::Ref<GameStarter>(this), &GameStarter::onLoadingProgress);
    init();
    enterGame();
}

void GameStarter::init() {
    host::input().actionsPerSecond = 10;
    // The order matters here: the bridge comes before startInit so that its fields are filled by
    // then, and the configuration is loaded before the platform's LateInit and the effect system.
    HotBridge::HotUpdateBridgeIniter::init();
    host::application().runInBackground = true;
    HotBridge::IGameIniter::startInit();
    showLoadingText("init_cfg");
    ovix::common::GameCfg::InitCfg();
    // There may be no current platform, and the start then goes on without this step.
    if (const auto platform = Platform::PlatformMgr::me()->CurPlatform) platform->LateInit();
    showLoadingText("init_effect");
    ovix::particle::EffectSetterEx::initEffectSys();
}

void GameStarter::enterGame() {
    showLoadingText("enter_game");
    // The whole settings object is replaced, so a setting not named here falls back to its default
    // instead of keeping an earlier value.
    host::application().tweens = {.initialized = true,
                                  .recycleAllByDefault = false,
                                  .useSafeMode = false,
                                  .linearEase = true,
                                  .independentUpdate = true};
    _updateResource = false;
    HotBridge::IGameIniter::enterGame(_startCallback);
}

void GameStarter::onLoadingProgress(float fProgress, bool) { GameLoading::setMainProgress(fProgress); }

}  // namespace Game

#include "launcher/patch/game_loading.h"

#include "base/number.h"
#include "common/config/game_cfg.h"
#include "common/core/loger.h"
#include "host/gui/root.h"
#include "host/gui/stage.h"
#include "launcher/patch/package_downloader.h"
#include "launcher/patch/progress_mgr.h"
#include "launcher/screens/game_entrance_confirm_panel.h"
#include "launcher/screens/loading_inner_panel.h"
#include "render/pipeline/ui_helper.h"

namespace Game {

void showLoadingText(const std::string& key, const std::string& sizeText) {
    LoadingInnerPanel::Instance().setProgressText(ovix::common::GameCfg::getLocalLang(key).value_or(""), sizeText);
}

void GameLoading::initLoading() {
    ovix::render::Engine::util::UIHelper::updatePipelineEnv(host::gui::StageCamera::checkMainCamera(), true);
    host::gui::Root::inst().setContentScaleFactor(1280, 720);
    initProgress();
    _packDownloader = std::make_shared<PackageDownloader>();
}

void GameLoading::initProgress() {
    ProgressMgr& progress = ProgressMgr::Instance();
    progress.addProgressInfo("prepare_stream_files", 0.05f);
    progress.addProgressInfo("load_db_file", 0.1f);
    progress.addProgressInfo("main_progress", 0.55f);
    progress.addProgressInfo("other_progress", 0.3f);
    progress.setProgressInfo("load_db_file", 18);
    progress.setProgressInfo("main_progress", 100);
    progress.setProgressInfo("other_progress", 100);
    LoadingInnerPanel::Instance().init();
}

void GameLoading::startLoading() {
    Loger::Log("GameLoading.start loadingTrue");
    // The downloader may be dropped by the finish that it calls, so the call holds it.
    if (const std::shared_ptr<PackageDownloader> downloader = _packDownloader) downloader->start(_patchDlFinishedCb);
}

void GameLoading::update() {
    if (const std::shared_ptr<PackageDownloader> downloader = _packDownloader) downloader->update();
}

void GameLoading::setMainProgress(float fProg) {
    if (!_packDownloader) return;
    // In single precision, as the hot-update code computes it: 0.29f gives 29.
    const float percent = fProg * 100.0f;
    ProgressMgr::Instance().setProgress("main_progress", base::saturate<int>(percent));
}

void GameLoading::setProgress(float fProg) {
    if (!_packDownloader) return;
    _packDownloader->_otherPogress = fProg;
    const float percent = fProg * 100.0f;
    ProgressMgr::Instance().setProgress("other_progress", base::saturate<int>(percent));
}

void GameLoading::finishedLoading() {
    Loger::Log("GameLoading.finishedLoading");
    _packDownloader = nullptr;
    GameEntranceConfirmPanel::me().destory();
    LoadingInnerPanel::Instance().destroy();
}

}  // namespace Game

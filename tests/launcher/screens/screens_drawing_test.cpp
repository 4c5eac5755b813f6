
/*
 * Draws the loading screen, then a confirm dialog over it, and checks the resulting pixels. The
 * fixture installs the launcher, loads the "cn" texts and sets up the screen, the GUI scale and
 * the camera before anything is drawn. Frames must run before each Picture is made, because it
 * holds what was drawn up to then.
 */
#include "common/config/game_cfg.h"
#include "host/app/application.h"
#include "host/assets/asset_folder.h"
#include "host/gui/root.h"
#include "host/gui/stage.h"
#include "launcher/screens/game_entrance_confirm_panel.h"
#include "launcher/screens/loading_inner_panel.h"
#include "launcher/screens/local_language_cfg.h"
#include "support/gfx_test.h"
#include "support/launcher/launcher_device.h"

namespace {

using namespace Game;
using support::IsColor;

struct ScreensGles : support::GlesTest {
    ScreensGles() {
        support::installLauncher(*this);
        ovix::common::GameCfg::localLanguageMaps =
            host::builtinResources().load<LocalLanguageCfg>("LocalLangcfg")->getLangMaps("cn");
        host::screen().width = 640;
        host::screen().height = 360;
        // A 1280x720 layout on a 640x360 screen is drawn at half size, so the sample at x 200 lies
        // at 400 in layout units.
        host::gui::Root::inst().setContentScaleFactor(1280, 720);
        host::gui::StageCamera::checkMainCamera();
    }
};

TEST_F(ScreensGles, TheLoadingScreenAndADialogAreDrawn) {
    LoadingInnerPanel& screen = LoadingInnerPanel::Instance();
    screen.init();
    screen.setProgressText(*ovix::common::GameCfg::getLocalLang("update_res_info"), "1.00 MB/1,536.00 MB");
    screen.setProgressValue(0.5f);
    runFrames();
    const support::Picture loading;
    // At a progress of 0.5 the two samples fall on either side of the bar's fill edge.
    EXPECT_THAT(loading.at(200, 77), IsColor(host::Color::parseHtml("#4fb3e8").value())) << "the filled bar";
    EXPECT_THAT(loading.at(400, 77), IsColor(host::Color::parseHtml("#333333").value(), 0.05f)) << "the rest of it";

    GameEntranceConfirmPanel::me().showConfirm(GameEntranceConfirmPanel::ConfirmType::confirm,
                                               GameEntranceConfirmPanel::PageType::download, "1,536.00", nullptr,
                                               nullptr);
    runFrames();
    const support::Picture asked;
    EXPECT_NE(asked, loading) << "the dialog covers the screen";
}

}  // namespace

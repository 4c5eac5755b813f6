/*
 * Runs the loading screen from adding its GUI package to removing it. `init` must come before any
 * status text, while progress updates are simply ignored until the bar exists.
 */
#include "launcher/screens/loading_inner_panel.h"

#include "common/config/game_cfg.h"
#include "host/app/preferences.h"
#include "host/gui/package.h"
#include "host/gui/root.h"

namespace Game {

void LoadingInnerPanel::init() {
    if (_view) return;
    _isOpen = true;
    // The preference is written at once, so only this run counts as the first; `_isFirstOpen` then
    // keeps the tip on for as long as the panel lives.
    if (host::preferences::getInt("isFirstOpen") == 0) {
        _isFirstOpen = true;
        host::preferences::setInt("isFirstOpen", 1);
    }
    host::gui::Package::addPackage("innerui/loadingInnerUI");
    if (auto view = std::dynamic_pointer_cast<host::gui::Component>(
            host::gui::Package::createObject(loadingInnerUI::packageName, "main"))) {
        host::gui::Root::inst().addChild(view);
        view->makeFullScreen();
        _root = loadingInnerUI::main::CreateInstanceEx(view);
        _view = std::move(view);
    }
    setProgressValue(0);
}

void LoadingInnerPanel::setProgressText(const std::string& str, const std::string& str2) {
    const loadingInnerUI::main& root = base::deref(_root, "loading screen");
    std::string info = str;
    if (_isFirstOpen) info += ovix::common::GameCfg::getLocalLang(LaunchTextKeys::first_open_tip).value_or("");
    base::deref(root.txtInfo, "txtInfo").setText(std::move(info));
    base::deref(root.txtSize, "txtSize").setText(str2);
}

void LoadingInnerPanel::setProgressValue(float value) {
    if (!_root || !_root->progress) return;
    // The bar counts in percent: 0.25 becomes 25.
    _root->progress->setValue(value * 100);
}

void LoadingInnerPanel::destroy() {
    if (_view) {
        _view->dispose();
        _view = nullptr;
        _root = nullptr;
    }
    // Tested apart from `_view`, because `init` adds the package before it knows whether the
    // component can be created.
    if (_isOpen) {
        host::gui::Package::removePackage(loadingInnerUI::packageName);
        _isOpen = false;
    }
}

}  // namespace Game

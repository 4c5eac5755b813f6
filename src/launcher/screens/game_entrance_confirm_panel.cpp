/*
 * Shows one reusable confirm dialog and reports the answer in two ways: through the delegates
 * given to `showConfirm`, and through `agree`, which the `getResult` routine polls once a frame.
 * The component is created on first use and afterwards only hidden and shown, until `destory`
 * disposes it.
 */
#include "launcher/screens/game_entrance_confirm_panel.h"

#include "common/core/loger.h"
#include "host/gui/package.h"
#include "host/gui/root.h"

namespace Game {

void GameEntranceConfirmPanel::init() {
    if (_view) return;
    if (auto view = std::dynamic_pointer_cast<host::gui::Component>(
            host::gui::Package::createObject(loadingInnerUI::packageName, "confirmWindow"))) {
        host::gui::Root::inst().addChild(view);
        view->makeFullScreen();
        _root = loadingInnerUI::confirmWindow::CreateInstanceEx(view);
        _view = std::move(view);
    }
}

void GameEntranceConfirmPanel::showConfirm(ConfirmType confirmType, PageType pageType, const std::string& content,
                                           Action confirm, Action cancle, bool donotHide) {
    init();
    _donotHide = donotHide;
    agree = false;
    const loadingInnerUI::confirmWindow& root = base::deref(_root, "confirm dialog");
    _view->setVisible(true);
    setHandlers(true);
    base::deref(root.confirmType, "confirmType").setSelectedIndex(static_cast<int>(confirmType));
    base::deref(root.pageType, "pageType").setSelectedIndex(static_cast<int>(pageType));
    // Only pages 0 and 1 fill in the size; from `lowSpeed` (2) on, `content` is not used.
    if (static_cast<int>(pageType) < 2) base::deref(root.title, "title").setVar("size", content).flushVars();
    _confirm = std::move(confirm);
    _cancle = std::move(cancle);
}

host::Routine GameEntranceConfirmPanel::getResult() {
    while (!agree) co_yield host::nextFrame;
}

void GameEntranceConfirmPanel::destory() {
    if (_view) {
        // This must come first, since `setHandlers` reaches the buttons through `_root`, which is
        // cleared below.
        setHandlers(false);
        _view->dispose();
        _view = nullptr;
        _root = nullptr;
    }
    _donotHide = false;
}

void GameEntranceConfirmPanel::setHandlers(bool on) {
    if (!_root) return;
    const host::gui::EventCallback confirm(this, &GameEntranceConfirmPanel::onClickConfirm);
    const host::gui::EventCallback cancel(this, &GameEntranceConfirmPanel::onClickCancle);
    for (const auto& [button, handler] : {std::pair{_root->btnConfirm, confirm}, std::pair{_root->btnCancel, cancel}}) {
        if (!button) continue;
        if (on)
            button->onClick.add(handler);
        else
            button->onClick.remove(handler);
    }
}

void GameEntranceConfirmPanel::onClickConfirm(host::gui::EventContext& /*context*/) {
    Loger::Log("confirmWindowClickConfirm");
    // Hiding comes before the action runs, so a dialog that the action opens again stays visible
    // and keeps its handlers.
    if (!_donotHide) {
        setHandlers(false);
        if (_view) _view->setVisible(false);
    }
    // Set before the action for the same reason: a `showConfirm` inside it resets `agree` to
    // false, and that must be the last word.
    agree = true;
    // A copy: the action may open the dialog again with another one.
    if (const Action confirm = _confirm) confirm();
}

void GameEntranceConfirmPanel::onClickCancle(host::gui::EventContext& /*context*/) {
    Loger::Log("confirmWindowClickCancle");
    if (!_donotHide) {
        setHandlers(false);
        if (_view) _view->setVisible(false);
    }
    // A routine waiting in `getResult` does not end on a refusal; it goes on until a later
    // confirm.
    agree = false;
    if (const Action cancle = _cancle) cancle();
}

}  // namespace Game

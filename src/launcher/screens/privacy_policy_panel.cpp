/*
 * Runs the consent dialog: `init` builds it and opens the main page, links switch to the
 * documents, and the user leaves by accepting or by quitting. Accepting sets `_accept`, which ends
 * a routine waiting in `getResult`. The preference is only written here, so a stored consent does
 * not end that wait.
 */
#include "launcher/screens/privacy_policy_panel.h"

#include "host/app/application.h"
#include "host/app/preferences.h"
#include "host/gui/package.h"
#include "host/gui/root.h"

namespace Game {
namespace {

/// The pages of both "c1" controllers.
constexpr int privacyPage = 0, agreementPage = 1, mainPage = 2;

}  // namespace

void PrivacyPolicyPanel::init() {
    if (_view) return;
    auto view = std::dynamic_pointer_cast<host::gui::Component>(
        host::gui::Package::createObject(loadingInnerUI::packageName, "PrivacyPolicy"));
    if (!view) return;
    host::gui::Root::inst().addChild(view);
    view->makeFullScreen();
    _root = loadingInnerUI::PrivacyPolicy::CreateInstanceEx(view);
    _view = std::move(view);
    // The text area is a component of its own inside the dialog and gets its own binding, which
    // shares ownership of it through `shared_from_this`.
    if (_root->content)
        _content = loadingInnerUI::contentCom::CreateInstanceEx(
            std::static_pointer_cast<host::gui::Component>(_root->content->shared_from_this()));
    // Both bindings must be in place by now, since the handlers are attached through `_root` and
    // `_content`.
    setHandlers(true);
    showPage(mainPage);
}

host::Routine PrivacyPolicyPanel::getResult() {
    while (!_accept) co_yield host::nextFrame;
}

void PrivacyPolicyPanel::destroy() {
    setHandlers(false);
    if (_view) {
        _view->dispose();
        _view = nullptr;
    }
}

void PrivacyPolicyPanel::setHandlers(bool on) {
    if (!_root) return;
    // Adding and removing go through the same list of widgets, so a handler put in here is also
    // taken off by `destroy`.
    const auto toggle = [on](host::gui::Widget* widget, const host::gui::EventCallback& handler) {
        if (!widget) return;
        if (on)
            widget->onClick.add(handler);
        else
            widget->onClick.remove(handler);
    };
    toggle(_root->confirm, {this, &PrivacyPolicyPanel::onClickConfirm});
    toggle(_root->cancle, {this, &PrivacyPolicyPanel::onClickCancle});
    toggle(_root->btnOp, {this, &PrivacyPolicyPanel::onClickOp});
    toggle(_root->btnClose, {this, &PrivacyPolicyPanel::onClickClose});
    if (_content && _content->content) {
        const host::gui::EventCallback link(this, &PrivacyPolicyPanel::onClickLink);
        if (on)
            _content->content->onClickLink.add(link);
        else
            _content->content->onClickLink.remove(link);
    }
}

// The dialog and its text area each have a page controller; they are set together so that buttons
// and text match.
void PrivacyPolicyPanel::showPage(int page) {
    if (_root && _root->c1) _root->c1->setSelectedIndex(page);
    if (_content && _content->c1) _content->c1->setSelectedIndex(page);
}

void PrivacyPolicyPanel::onClickLink(host::gui::EventContext& context) {
    if (context.data == "link1")
        showPage(privacyPage);
    else if (context.data == "link2")
        showPage(agreementPage);
}

void PrivacyPolicyPanel::onClickOp(host::gui::EventContext& /*context*/) { showPage(mainPage); }

// From page 0 or 1 this only goes back to the main page; from page 2, or without a controller,
// closing counts as refusing and quits the application.
void PrivacyPolicyPanel::onClickClose(host::gui::EventContext& context) {
    const int page = _root && _root->c1 ? _root->c1->selectedIndex() : mainPage;
    if (page == privacyPage || page == agreementPage)
        onClickOp(context);
    else
        onClickCancle(context);
}

void PrivacyPolicyPanel::onClickCancle(host::gui::EventContext& /*context*/) {
    host::preferences::setInt("PrivacyPolicy", 0);
    destroy();
    host::application().quit();
}

void PrivacyPolicyPanel::onClickConfirm(host::gui::EventContext& /*context*/) {
    host::preferences::setInt("PrivacyPolicy", 1);
    _accept = true;
    destroy();
    // Cleared only after `destroy`, which still needs both bindings to take the handlers off.
    _root = nullptr;
    _content = nullptr;
}

}  // namespace Game

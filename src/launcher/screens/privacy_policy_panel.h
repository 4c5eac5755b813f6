#pragma once

#include <memory>

#include "common/core/singleton.h"
#include "host/app/routine.h"
#include "host/gui/events.h"
#include "launcher/screens/loading_inner_ui.h"

namespace Game {

/// The privacy and agreement dialog, which the hot-update code may open while the launcher's package is there. Its
/// controllers "c1" show the privacy document (0), the agreement (1) or the main page with the consent buttons (2).
/// Accepting is remembered in the preference "PrivacyPolicy"; refusing quits. Main thread.
class PrivacyPolicyPanel : public ovix::common::Singleton<PrivacyPolicyPanel> {
public:
    /// Opens the dialog, unless it is open or the package lacks it.
    void init();
    /// Ends in the first frame after the user accepted.
    host::Routine getResult();
    void destroy();

    void onClickConfirm(host::gui::EventContext& context);
    void onClickCancle(host::gui::EventContext& context);
    void onClickOp(host::gui::EventContext& context);
    void onClickClose(host::gui::EventContext& context);
    void onClickLink(host::gui::EventContext& context);

    const std::shared_ptr<loadingInnerUI::PrivacyPolicy>& view() const { return _root; }
    bool accepted() const { return _accept; }

private:
    void showPage(int page);
    /// The handlers of the dialog's buttons and links, on or off.
    void setHandlers(bool on);

    std::shared_ptr<host::gui::Component> _view;
    std::shared_ptr<loadingInnerUI::PrivacyPolicy> _root;
    std::shared_ptr<loadingInnerUI::contentCom> _content;
    bool _accept = false;
};

}  // namespace Game

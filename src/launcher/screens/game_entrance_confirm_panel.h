#pragma once

#include <memory>
#include <string>

#include "base/delegate.h"
#include "common/core/singleton.h"
#include "host/app/routine.h"
#include "host/gui/events.h"
#include "launcher/screens/loading_inner_ui.h"

namespace Game {

/// The launcher's confirm dialog, one component whose controllers pick the page and the layout. The version check and
/// the patch download open it. Main thread.
class GameEntranceConfirmPanel : public Engine::Singleton<GameEntranceConfirmPanel> {
public:
    using Action = base::Delegate<void()>;

    enum class PageType { download = 0, disconnectWIFI = 1, lowSpeed = 2, updateAPK = 3, connectFail = 4 };
    enum class ConfirmType { confirm = 0, warning = 1 };

    /// The last click was confirm.
    bool agree = false;

    /// Creates the dialog, unless it exists.
    void init();
    /// `content` fills the title's "size" on the pages download and disconnectWIFI. With `donotHide` the dialog stays
    /// after a click. Either action may be empty.
    void showConfirm(ConfirmType confirmType, PageType pageType, const std::string& content, Action confirm,
                     Action cancle, bool donotHide = false);
    /// Ends in the first frame in which `agree` is true.
    host::Routine getResult();
    /// Removes and disposes the dialog, when there is one.
    void destory();

    const std::shared_ptr<loadingInnerUI::confirmWindow>& view() const { return _root; }

private:
    void onClickConfirm(host::gui::EventContext& context);
    void onClickCancle(host::gui::EventContext& context);
    void setHandlers(bool on);

    std::shared_ptr<host::gui::Component> _view;
    std::shared_ptr<loadingInnerUI::confirmWindow> _root;
    Action _confirm;
    Action _cancle;
    bool _donotHide = false;
};

}  // namespace Game

#pragma once

#include <memory>

#include "host/gui/component.h"
#include "host/gui/leaf_widgets.h"

// Bindings of the components of the launcher's built-in GUI package "loadingInnerUI": each holds the controllers and
// children of its component by name, and the component itself as `gRoot`. A child that the package lacks is null.
// Main thread.
namespace loadingInnerUI {

inline constexpr const char* packageName = "loadingInnerUI";

/// The loading screen.
class main {
public:
    static constexpr const char* URL = "gui:loadingInnerUI/main";

    std::shared_ptr<host::gui::Component> gRoot;
    host::gui::ProgressBar* progress = nullptr;
    host::gui::TextField* txtInfo = nullptr;
    host::gui::TextField* txtSize = nullptr;

    /// Null when the package or the component is missing.
    static std::shared_ptr<main> CreateInstance();
    static std::shared_ptr<main> CreateInstanceEx(std::shared_ptr<host::gui::Component> gRoot);
    static void initView(main& root, std::shared_ptr<host::gui::Component> gRoot);
};

/// The confirm dialog.
class confirmWindow {
public:
    static constexpr const char* URL = "gui:loadingInnerUI/confirmWindow";

    std::shared_ptr<host::gui::Component> gRoot;
    host::gui::Controller* pageType = nullptr;
    host::gui::Controller* confirmType = nullptr;
    host::gui::TextField* title = nullptr;  ///< With the template variable "size".
    host::gui::Widget* btnConfirm = nullptr;
    host::gui::Widget* btnCancel = nullptr;

    static std::shared_ptr<confirmWindow> CreateInstance();
    static std::shared_ptr<confirmWindow> CreateInstanceEx(std::shared_ptr<host::gui::Component> gRoot);
    static void initView(confirmWindow& root, std::shared_ptr<host::gui::Component> gRoot);
};

/// The rich text inside the privacy dialog.
class contentCom {
public:
    static constexpr const char* URL = "gui:loadingInnerUI/contentCom";

    std::shared_ptr<host::gui::Component> gRoot;
    host::gui::Controller* c1 = nullptr;
    host::gui::RichTextField* content = nullptr;

    static std::shared_ptr<contentCom> CreateInstance();
    static std::shared_ptr<contentCom> CreateInstanceEx(std::shared_ptr<host::gui::Component> gRoot);
    static void initView(contentCom& root, std::shared_ptr<host::gui::Component> gRoot);
};

/// The privacy and agreement dialog.
class PrivacyPolicy {
public:
    static constexpr const char* URL = "gui:loadingInnerUI/PrivacyPolicy";

    std::shared_ptr<host::gui::Component> gRoot;
    host::gui::Controller* c1 = nullptr;
    host::gui::Widget* confirm = nullptr;
    host::gui::Widget* cancle = nullptr;
    host::gui::Widget* btnClose = nullptr;
    host::gui::Component* content = nullptr;  ///< A "contentCom".
    host::gui::Widget* btnOp = nullptr;
    host::gui::Widget* btnPrivacy = nullptr;
    host::gui::Widget* btnAgreement = nullptr;

    static std::shared_ptr<PrivacyPolicy> CreateInstance();
    static std::shared_ptr<PrivacyPolicy> CreateInstanceEx(std::shared_ptr<host::gui::Component> gRoot);
    static void initView(PrivacyPolicy& root, std::shared_ptr<host::gui::Component> gRoot);
};

}  // namespace loadingInnerUI

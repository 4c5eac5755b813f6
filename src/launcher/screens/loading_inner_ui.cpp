/*
 * Turns components of the launcher's GUI package into typed bindings whose fields point at the
 * named children and controllers. `CreateInstance` builds the component from the package first,
 * while `CreateInstanceEx` wraps one that the caller already has; both end in `initView`, which
 * does the lookups. The child pointers are raw and own nothing, so a binding holds on to its
 * component through `gRoot`.
 */
#include "launcher/screens/loading_inner_ui.h"

#include "host/gui/package.h"

namespace loadingInnerUI {
namespace {

// A missing component, or an object that is not a `Component`, gives null here, before `bind`
// could throw on it.
template <class Binding>
std::shared_ptr<Binding> create(const char* componentName) {
    auto object =
        std::dynamic_pointer_cast<host::gui::Component>(host::gui::Package::createObject(packageName, componentName));
    return object ? Binding::CreateInstanceEx(std::move(object)) : nullptr;
}

// Unlike `create`, this needs a component: a null `gRoot` makes `initView` throw, and no binding
// is returned.
template <class Binding>
std::shared_ptr<Binding> bind(std::shared_ptr<host::gui::Component> gRoot) {
    auto binding = std::make_shared<Binding>();
    Binding::initView(*binding, std::move(gRoot));
    return binding;
}

// A child of another widget type comes back as null, just like a missing one, so callers test the
// pointer before use.
template <class T = host::gui::Widget>
T* child(const host::gui::Component& component, std::string_view name) {
    host::gui::Widget* found = component.getChild(name);
    return found ? dynamic_cast<T*>(found) : nullptr;
}

}  // namespace

std::shared_ptr<main> main::CreateInstance() { return create<main>("main"); }
std::shared_ptr<main> main::CreateInstanceEx(std::shared_ptr<host::gui::Component> gRoot) {
    return bind<main>(std::move(gRoot));
}
void main::initView(main& root, std::shared_ptr<host::gui::Component> gRoot) {
    const host::gui::Component& view = base::deref(gRoot, "gRoot");
    root.progress = child<host::gui::ProgressBar>(view, "progress");
    root.txtInfo = child<host::gui::TextField>(view, "txtInfo");
    root.txtSize = child<host::gui::TextField>(view, "txtSize");
    // The move comes last because the lookups go through the same component. `view` stays valid,
    // as only the pointer moves and not the component.
    root.gRoot = std::move(gRoot);
}

std::shared_ptr<confirmWindow> confirmWindow::CreateInstance() { return create<confirmWindow>("confirmWindow"); }
std::shared_ptr<confirmWindow> confirmWindow::CreateInstanceEx(std::shared_ptr<host::gui::Component> gRoot) {
    return bind<confirmWindow>(std::move(gRoot));
}
void confirmWindow::initView(confirmWindow& root, std::shared_ptr<host::gui::Component> gRoot) {
    const host::gui::Component& view = base::deref(gRoot, "gRoot");
    root.pageType = view.getController("pageType");
    root.confirmType = view.getController("confirmType");
    root.title = child<host::gui::TextField>(view, "title");
    // The buttons are looked up as plain widgets, so any widget type with the right name will do;
    // the panels need no more than its click event.
    root.btnConfirm = child(view, "btnConfirm");
    root.btnCancel = child(view, "btnCancel");
    root.gRoot = std::move(gRoot);
}

std::shared_ptr<contentCom> contentCom::CreateInstance() { return create<contentCom>("contentCom"); }
std::shared_ptr<contentCom> contentCom::CreateInstanceEx(std::shared_ptr<host::gui::Component> gRoot) {
    return bind<contentCom>(std::move(gRoot));
}
void contentCom::initView(contentCom& root, std::shared_ptr<host::gui::Component> gRoot) {
    const host::gui::Component& view = base::deref(gRoot, "gRoot");
    root.c1 = view.getController("c1");
    root.content = child<host::gui::RichTextField>(view, "content");
    root.gRoot = std::move(gRoot);
}

std::shared_ptr<PrivacyPolicy> PrivacyPolicy::CreateInstance() { return create<PrivacyPolicy>("PrivacyPolicy"); }
std::shared_ptr<PrivacyPolicy> PrivacyPolicy::CreateInstanceEx(std::shared_ptr<host::gui::Component> gRoot) {
    return bind<PrivacyPolicy>(std::move(gRoot));
}
void PrivacyPolicy::initView(PrivacyPolicy& root, std::shared_ptr<host::gui::Component> gRoot) {
    const host::gui::Component& view = base::deref(gRoot, "gRoot");
    root.c1 = view.getController("c1");
    root.confirm = child(view, "confirm");
    root.cancle = child(view, "cancle");
    root.btnClose = child(view, "btnClose");
    // Kept as a bare component; its own `c1` and rich text become reachable once
    // `contentCom::CreateInstanceEx` wraps it.
    root.content = child<host::gui::Component>(view, "content");
    root.btnOp = child(view, "btnOp");
    root.btnPrivacy = child(view, "btnPrivacy");
    root.btnAgreement = child(view, "btnAgreement");
    root.gRoot = std::move(gRoot);
}

}  // namespace loadingInnerUI

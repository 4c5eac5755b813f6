/*
 * Keeps the widget tree and decides what of it shows. Parents own their children through shared
 * pointers, while children point back with a plain pointer that adding, removing and destruction
 * keep in step. A controller's change reaches the children through `applyGears`, which sets their
 * visibility and, for text fields, their text. Text goes from a template through `render` to
 * `show`, where rich text also takes out its links. `Root` sizes the tree to the screen and
 * searches it.
 */
#include "host/gui/widget.h"

#include "base/immortal.h"
#include "host/app/application.h"
#include "host/gui/component.h"
#include "host/gui/leaf_widgets.h"
#include "host/gui/root.h"

namespace host::gui {

// Climbs to the topmost ancestor, which must be the root: a tree that is not attached is off stage
// even if all of it is visible. The root's own switches are not asked.
bool Widget::onStage() const {
    const Widget* each = this;
    for (; each->_parent; each = each->_parent)
        if (!each->_visible || !each->_gearVisible || each->_disposed) return false;
    return each == &Root::inst();
}

void Widget::dispose() {
    if (_disposed || this == &Root::inst()) return;
    // Set before the rest, so that a nested call returns at once.
    _disposed = true;
    // Held to the end, since the parent may own the last reference.
    const auto self = weak_from_this().lock();
    // Before the removal, so that the widget still has its parent while it lets go of its
    // children.
    onDispose();
    onClick.clear();
    if (_parent) _parent->removeChild(*this);
}

void Widget::setSize(float newWidth, float newHeight) {
    width = newWidth;
    height = newHeight;
}

void Widget::makeFullScreen() {
    x = y = 0;
    // Copies the root's size as it is now; a later change of the root does not reach this widget.
    setSize(Root::inst().width, Root::inst().height);
}

void Widget::dispatchClick() {
    if (_disposed) return;
    // Handlers may dispose this object, or the dialog around it.
    const auto self = weak_from_this().lock();
    EventContext context{this, {}};
    onClick.call(context);
}

// Starts from shown, and each gear can only hide, so all of them must agree. With pages 0 and 2
// listed, page 1 hides the widget. A gear without pages, or whose controller the parent lacks, has
// no say.
void Widget::applyGears() {
    _gearVisible = true;
    if (!_parent) return;
    for (const Gear& gear : gears) {
        const Controller* controller = _parent->getController(gear.controller);
        if (!controller || gear.pages.empty()) continue;
        if (std::ranges::find(gear.pages, controller->selectedIndex()) == gear.pages.end()) _gearVisible = false;
    }
}

// These give null for another kind. A rich text field is a text field too, so `asTextField` also
// finds it.
Component* Widget::asCom() { return dynamic_cast<Component*>(this); }
TextField* Widget::asTextField() { return dynamic_cast<TextField*>(this); }
RichTextField* Widget::asRichTextField() { return dynamic_cast<RichTextField*>(this); }
ProgressBar* Widget::asProgress() { return dynamic_cast<ProgressBar*>(this); }
Button* Widget::asButton() { return dynamic_cast<Button*>(this); }

Component::~Component() {
    // Children and controllers may be held elsewhere and outlive this component, so neither may
    // keep a way back to it.
    for (const auto& child : _children) child->_parent = nullptr;
    for (const auto& controller : _controllers) controller->changed.remove(_followControllers);
}

void Component::addChild(std::shared_ptr<Widget> child) {
    base::deref(child, "child");
    // Adding a child again moves it to the end, where it is painted last. The shared pointer taken
    // by value keeps it alive between the two parents.
    if (child->_parent) child->_parent->removeChild(*child);
    child->_parent = this;
    _children.push_back(child);
    // Needs the parent set above, since gears look up their controllers there. Controllers added
    // later apply the gears again, so either order of adding works.
    child->applyGears();
}

void Component::removeChild(Widget& child) {
    const auto found = std::ranges::find_if(_children, [&child](const auto& each) { return each.get() == &child; });
    if (found == _children.end()) return;
    // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): the parent may own the last reference.
    const std::shared_ptr<Widget> held = *found;
    _children.erase(found);
    child._parent = nullptr;
}

// Looks at direct children only; of several with the same name, the first added wins.
Widget* Component::getChild(std::string_view childName) const {
    for (const auto& child : _children)
        if (child->name == childName) return child.get();
    return nullptr;
}

void Component::addController(std::shared_ptr<Controller> controller) {
    base::deref(controller, "controller");
    controller->changed.add(_followControllers);
    _controllers.push_back(std::move(controller));
    applyChildGears();
}

Controller* Component::getController(std::string_view controllerName) const {
    for (const auto& controller : _controllers)
        if (controller->name() == controllerName) return controller.get();
    return nullptr;
}

void Component::onDispose() {
    // Goes over a copy, because each child that is disposed removes itself from `_children`.
    for (const auto& child : std::vector(_children)) child->dispose();
    _children.clear();
    // Drops every handler of the controller, not just this component's.
    for (const auto& controller : _controllers) controller->changed.clear();
}

void Component::applyChildGears() {
    for (const auto& child : _children) child->applyGears();
}

void TextField::setText(std::string text) {
    _template = std::move(text);
    show(render());
}

// Only notes the value; the shown text changes at `flushVars`. Until then `setText` still renders
// with the values flushed last.
TextField& TextField::setVar(std::string_view variable, std::string value) {
    _vars[variable] = std::move(value);
    return *this;
}

void TextField::flushVars() {
    _flushed = _vars;
    show(render());
}

void TextField::applyGears() {
    Widget::applyGears();
    if (!parent()) return;
    for (const Gear& gear : gears) {
        const Controller* controller = parent()->getController(gear.controller);
        if (!controller || gear.texts.empty()) continue;
        // A negative index becomes a huge number here, so the range check below skips it, as it
        // does a page without a text.
        const auto page = static_cast<std::size_t>(controller->selectedIndex());
        if (page < gear.texts.size()) setText(gear.texts[page]);
    }
}

// Doubled braces give one brace, and a known name in braces gives its value: with n as 5,
// "{{{n}}}" becomes "{5}". Inserted values are not scanned again. For an unknown name only the
// brace is copied and the scan goes on right behind it, so the name stays as written.
std::string TextField::render() const {
    std::string shown;
    for (std::size_t i = 0; i < _template.size(); ++i) {
        const char c = _template[i];
        if ((c == '{' || c == '}') && i + 1 < _template.size() && _template[i + 1] == c) {
            shown += c;
            ++i;
            continue;
        }
        const std::size_t close = c == '{' ? _template.find('}', i) : std::string::npos;
        if (close != std::string::npos) {
            if (const std::string* value = _flushed.find(std::string_view(_template).substr(i + 1, close - i - 1))) {
                shown += *value;
                i = close;
                continue;
            }
        }
        shown += c;
    }
    return shown;
}

void RichTextField::show(std::string text) {
    // Runs for each new rendering, so the links always match the text shown. Variables are already
    // filled in, so their values may bring links too.
    _links.clear();
    std::string shown;
    std::size_t at = 0;
    while (true) {
        const std::size_t open = text.find("<a href=", at);
        const std::size_t tagEnd = open == std::string::npos ? open : text.find('>', open);
        const std::size_t close = tagEnd == std::string::npos ? tagEnd : text.find("</a>", tagEnd);
        // An incomplete link ends the search, and the rest is shown as it stands, tag included.
        if (close == std::string::npos) break;
        // The 8 is the length of "<a href=", as the 4 below is that of "</a>". From "<a
        // href=shop>Go</a>!" come the data "shop", the label "Go" and the shown text "Go!".
        std::string data = text.substr(open + 8, tagEnd - open - 8);
        if (data.size() >= 2 && (data.front() == '"' || data.front() == '\'')) data = data.substr(1, data.size() - 2);
        std::string label = text.substr(tagEnd + 1, close - tagEnd - 1);
        shown += text.substr(at, open - at) + label;
        _links.emplace_back(std::move(data), std::move(label));
        at = close + 4;
    }
    shown += text.substr(at);
    TextField::show(std::move(shown));
}

bool RichTextField::clickLink(std::string_view data) {
    if (isDisposed() || std::ranges::none_of(_links, [data](const auto& link) { return link.first == data; }))
        return false;
    const auto self = weak_from_this().lock();
    // The data is copied, since a handler may set a new text, which clears the links that the view
    // may point into.
    EventContext context{this, std::string(data)};
    onClickLink.call(context);
    return true;
}

Root& Root::inst() {
    // Never destroyed: objects on it may be held by statics of their own.
    static base::Immortal<std::shared_ptr<Root>> root(std::make_shared<Root>());
    return **root;
}

void Root::setContentScaleFactor(int designWidth, int designHeight) {
    _designWidth = designWidth;
    _designHeight = designHeight;
    refreshSize();
}

void Root::refreshSize() {
    const Screen& shown = screen();
    _scale = 1;
    if (_designWidth > 0 && _designHeight > 0)
        _scale = std::min(static_cast<float>(shown.width) / static_cast<float>(_designWidth),
                          static_cast<float>(shown.height) / static_cast<float>(_designHeight));
    // A screen without a size gives 0, which must not become a divisor.
    if (!(_scale > 0)) _scale = 1;
    setSize(static_cast<float>(shown.width) / _scale, static_cast<float>(shown.height) / _scale);
}

Widget* Root::findOnStage(std::string_view objectName) const {
    std::vector<const Component*> pending{this};
    while (!pending.empty()) {
        const Component* component = pending.back();
        pending.pop_back();
        const auto& children = component->children();
        // Compares all children, last added first, before going deeper. The stack then hands back
        // the first added component first, so its subtree is searched before those of its later
        // siblings. What is off stage is skipped with everything under it.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (!(*child)->onStage()) continue;
            if ((*child)->name == objectName) return child->get();
            if (const Component* inner = (*child)->asCom()) pending.push_back(inner);
        }
    }
    return nullptr;
}

}  // namespace host::gui

#pragma once

#include "host/gui/controller.h"
#include "host/gui/widget.h"

namespace host::gui {

/// An object with children and controllers.
class Component : public Widget {
public:
    /// Children and controllers that others still hold forget it.
    ~Component() override;

    /// Where it came from, as "gui:package/component"; empty for one made in code.
    std::string resourceUrl;

    void addChild(std::shared_ptr<Widget> child);
    /// Does nothing for an object that is not a child. The child is not disposed.
    void removeChild(Widget& child);
    const std::vector<std::shared_ptr<Widget>>& children() const { return _children; }
    /// The first child of that name, or null.
    Widget* getChild(std::string_view childName) const;

    void addController(std::shared_ptr<Controller> controller);
    /// Null when there is none of that name.
    Controller* getController(std::string_view controllerName) const;
    const std::vector<std::shared_ptr<Controller>>& controllers() const { return _controllers; }

protected:
    void onDispose() override;

private:
    void applyChildGears();

    std::vector<std::shared_ptr<Widget>> _children;
    std::vector<std::shared_ptr<Controller>> _controllers;
    /// What each controller tells of its page changes; taken back when the component goes.
    base::Delegate<void()> _followControllers{[this] { applyChildGears(); }};
};

/// A component that can be tapped, with a title.
class Button : public Component {
public:
    std::string title;

    std::string text() const override { return title; }
    void setText(std::string text) override { title = std::move(text); }
};

}  // namespace host::gui

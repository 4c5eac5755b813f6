#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/gui/events.h"
#include "host/math/color.h"

// The retained-mode GUI toolkit: a tree of objects under the root, made from the components of packages. Positions and
// sizes are in design units, from the top left of the parent. Main thread.
namespace host::gui {

class Component;
class TextField;
class RichTextField;
class ProgressBar;
class Button;

/// How a child follows a controller of its parent: shown only on some pages, and with a text for each page.
struct Gear {
    std::string controller;
    std::vector<int> pages;          ///< Empty: every page.
    std::vector<std::string> texts;  ///< By page; empty keeps the object's own.
};

/// A node of the tree. Owned by its parent, or by whoever holds it while it is nobody's child.
class Widget : public std::enable_shared_from_this<Widget> {
public:
    Widget() = default;
    /// A copy would share its parent and its handlers' targets with the original.
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget() = default;

    std::string name;
    float x = 0, y = 0, width = 0, height = 0;
    Color color{1, 1, 1, 1};  ///< Of a shape's fill, a text or a bar.
    std::vector<Gear> gears;

    /// Its own switch; `onStage` also asks the ancestors.
    bool visible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }
    /// Visible, under the root, and every ancestor visible.
    bool onStage() const;

    Component* parent() const { return _parent; }
    bool isDisposed() const { return _disposed; }
    /// Removes it from its parent, disposes its children and drops every handler. Safe to call again, and from one of
    /// its own handlers. The root is never disposed.
    void dispose();

    void setSize(float newWidth, float newHeight);
    /// The size of the root, at the root's top left.
    void makeFullScreen();

    /// A text field's text, or a button's title; empty for the others.
    virtual std::string text() const { return {}; }
    virtual void setText(std::string) {}

    EventListener onClick;
    /// Runs the click handlers, as a tap does. Nothing happens once it is disposed.
    void dispatchClick();

    Component* asCom();
    TextField* asTextField();
    RichTextField* asRichTextField();
    ProgressBar* asProgress();
    Button* asButton();

protected:
    /// Follows a change of the controllers of the parent.
    virtual void applyGears();
    /// What a kind of widget lets go of when it is disposed, while it is still whole.
    virtual void onDispose() {}

private:
    friend class Component;

    Component* _parent = nullptr;
    bool _visible = true;
    bool _gearVisible = true;
    bool _disposed = false;
};

}  // namespace host::gui

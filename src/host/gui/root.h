#pragma once

#include <string>

#include "host/gui/component.h"

namespace host::gui {

/// The top of the tree: what is on it is on the screen. Its size is the screen's in design units.
class Root : public Component {
public:
    static Root& inst();

    /// Scales the content so that a `designWidth` x `designHeight` layout fits the screen, and sizes the root to it.
    void setContentScaleFactor(int designWidth, int designHeight);
    /// Screen pixels per design unit.
    float contentScale() const { return _scale; }
    /// Follows the screen's size with the scale kept.
    void refreshSize();

    /// The font file of every text.
    std::string defaultFont = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    /// The visible object of that name on stage, depth first, or null: how the player and tests find what to tap.
    Widget* findOnStage(std::string_view objectName) const;

    void dispose() override {}

private:
    int _designWidth = 0, _designHeight = 0;
    float _scale = 1;
};

}  // namespace host::gui

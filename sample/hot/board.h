#pragma once

#include <memory>
#include <string>

#include "host/gui/component.h"

namespace sample {

/// The sample's GUI overlay: a panel in the top-left corner with a line for each step's outcome, green when it
/// passed and red when it failed. It lives on the GUI root until the process ends. Main thread.
class Board {
public:
    Board();

    void add(const std::string& text, bool passed);
    /// Whether the panel is on the GUI stage, with how many lines.
    bool onStage() const { return _panel->onStage(); }
    int lines() const { return _lines; }

private:
    std::shared_ptr<host::gui::Component> _panel = std::make_shared<host::gui::Component>();
    std::shared_ptr<host::gui::Widget> _background;
    int _lines = 0;
};

}  // namespace sample

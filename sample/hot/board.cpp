/*
 * Shows a titled panel on the GUI root and appends lines of text to it. The number of lines so far
 * decides where the next one goes and how tall the panel and its background become.
 */
#include "sample/hot/board.h"

#include "host/gui/leaf_widgets.h"
#include "host/gui/root.h"

namespace sample {
namespace {

constexpr float width = 600, lineHeight = 19, margin = 8;

}  // namespace

Board::Board() : _background(std::make_shared<host::gui::Shape>()) {
    _panel->name = "sampleBoard";
    _panel->x = 20;
    _panel->y = 64;  // Below the frame-rate overlay.
    _background->color = {0.05f, 0.07f, 0.1f, 0.6f};
    _panel->addChild(_background);
    host::gui::Root::inst().addChild(_panel);
    add("Ovix sample", true);
}

void Board::add(const std::string& text, bool passed) {
    const auto line = std::make_shared<host::gui::TextField>();
    line->fontSize = 14;
    // The first line is the title that the constructor adds, white whatever `passed` says.
    line->color = _lines == 0 ? host::Color(1, 1, 1, 1)
                  : passed    ? host::Color(0.6f, 1, 0.6f, 1)
                              : host::Color(1, 0.45f, 0.4f, 1);
    line->x = margin;
    // The count rises after its use here, so the first line sits at y = 8 and the second at 27;
    // the panel is then 2 * 8 + 2 * 19 = 54 high.
    line->y = margin + lineHeight * static_cast<float>(_lines++);
    line->setSize(width - 2 * margin, lineHeight);
    line->setText(text);
    _panel->addChild(line);
    _panel->setSize(width, 2 * margin + lineHeight * static_cast<float>(_lines));
    _background->setSize(_panel->width, _panel->height);
}

}  // namespace sample

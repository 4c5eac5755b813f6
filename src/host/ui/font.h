#pragma once

#include <string>

namespace host::ui {

/// A font in which every glyph has the same advance, so that text lays out alike on every machine. Sizes are pixels.
struct Font {
    std::string name = "Fixed";
    float advance = 8;       ///< Of every glyph that shows.
    float glyphHeight = 10;  ///< From a glyph's top to its bottom.
    float lineHeight = 12;   ///< From one line's top to the next; above `glyphHeight`, so that lines never touch.
};

}  // namespace host::ui

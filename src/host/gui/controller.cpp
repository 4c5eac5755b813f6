/*
 * Switches pages; handlers of `changed` already read the new index.
 */
#include "host/gui/controller.h"

#include "base/error.h"

namespace host::gui {

void Controller::setSelectedIndex(int index) {
    // Called only for its range check.
    base::at(_pages, index);
    if (index == _selectedIndex) return;
    _selectedIndex = index;
    changed();
}

}  // namespace host::gui

/*
 * Tracks the selection by widget, not by position, so it follows the item when others come or go.
 */
#include "host/gui/list.h"

#include <algorithm>

namespace host::gui {

Widget* List::getChildAt(int index) const {
    return index >= 0 && index < numItems() ? children()[static_cast<std::size_t>(index)].get() : nullptr;
}

int List::selectedIndex() const {
    const std::shared_ptr<Widget> selected = _selected.lock();
    if (!selected) return -1;
    // With B selected in A, B, C, removing A turns the result from 1 to 0.
    const auto found = std::ranges::find(children(), selected);
    return found == children().end() ? -1 : static_cast<int>(found - children().begin());
}

void List::setSelectedIndex(int index) {
    Widget* item = getChildAt(index);
    // Being weak, the selection does not keep a removed item alive.
    _selected = item ? item->weak_from_this() : std::weak_ptr<Widget>();
}

}  // namespace host::gui

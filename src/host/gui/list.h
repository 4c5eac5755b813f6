#pragma once

#include <memory>

#include "host/gui/component.h"

namespace host::gui {

/// A list of items, which are its children in order, of which one at most is selected. Main thread.
class List : public Component {
public:
    void addItem(std::shared_ptr<Widget> item) { addChild(std::move(item)); }
    int numItems() const { return static_cast<int>(children().size()); }
    /// Null for an index that is no item.
    Widget* getChildAt(int index) const;

    /// The position of the selected item, or -1 when none is, or it has left the list.
    int selectedIndex() const;
    /// An index that is no item selects nothing.
    void setSelectedIndex(int index);
    void clearSelection() { _selected.reset(); }

private:
    std::weak_ptr<Widget> _selected;
};

}  // namespace host::gui

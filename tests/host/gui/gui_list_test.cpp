/*
 * Checks that a list's selection belongs to an item and not to a position, and that -1 means none.
 */
#include "host/gui/list.h"

#include <gtest/gtest.h>

#include "host/gui/leaf_widgets.h"

namespace host::gui {
namespace {

TEST(GuiList, TheSelectionFollowsItsItemAndAnIndexOutsideSelectsNothing) {
    List list;
    std::vector<std::shared_ptr<Shape>> items;
    for (int i = 0; i < 3; ++i) list.addItem(items.emplace_back(std::make_shared<Shape>()));
    EXPECT_EQ(list.numItems(), 3);
    EXPECT_EQ(list.getChildAt(1), items[1].get());
    EXPECT_EQ(list.getChildAt(3), nullptr);
    EXPECT_EQ(list.getChildAt(-1), nullptr);
    EXPECT_EQ(list.selectedIndex(), -1);

    list.setSelectedIndex(2);
    EXPECT_EQ(list.selectedIndex(), 2);
    // With item 0 gone, the selected item slides from index 2 to 1.
    list.removeChild(*items[0]);  // the selected item moves up
    EXPECT_EQ(list.selectedIndex(), 1);
    items[2]->dispose();  // and leaving the list drops the selection
    EXPECT_EQ(list.selectedIndex(), -1);

    // One item is left by now. It is selected first, so that the 5 has a selection to drop; the
    // index is not clamped to the last item.
    list.setSelectedIndex(0);
    list.setSelectedIndex(5);
    EXPECT_EQ(list.selectedIndex(), -1);
    list.setSelectedIndex(0);
    list.clearSelection();
    EXPECT_EQ(list.selectedIndex(), -1);
}

}  // namespace
}  // namespace host::gui

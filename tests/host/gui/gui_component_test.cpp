/*
 * Checks that a component can remove a child it alone keeps alive.
 */
#include "host/gui/component.h"

#include <gtest/gtest.h>

#include "host/gui/leaf_widgets.h"

namespace host::gui {
namespace {

TEST(GuiComponent, RemovesAChildThatOnlyItHoldsWithoutTouchingItAfterwards) {
    Component parent;
    parent.addChild(std::make_shared<Shape>());
    const std::weak_ptr<Widget> watched = parent.children().front();
    // The argument refers to the object that this call destroys, so removeChild must not use it
    // after the erase.
    parent.removeChild(*parent.children().front());
    EXPECT_TRUE(parent.children().empty());
    EXPECT_TRUE(watched.expired()) << "the parent held the last reference";
}

}  // namespace
}  // namespace host::gui

#pragma once

#include <memory>

#include "host/gui/component.h"
#include "host/scene/component.h"

namespace host::ui {

/// Puts a view of the retained GUI on a scene object, so that the object's behaviours can reach it. Main thread.
class GuiPanel : public Component {
public:
    /// The panel's view; null until one is made or set.
    std::shared_ptr<gui::Component> view;

    static void describe(base::TypeBuilder<GuiPanel>& type);
};

}  // namespace host::ui

/*
 * Describes GuiPanel as a Component, without listing its view as a field.
 */
#include "host/ui/gui_panel.h"

#include "base/type_builder.h"

namespace host::ui {

void GuiPanel::describe(base::TypeBuilder<GuiPanel>& type) { type.extends<Component>(); }

}  // namespace host::ui

#include "host/ui/controls.h"

#include "base/type_builder.h"

namespace host::ui {

void InputField::describe(base::TypeBuilder<InputField>& type) {
    type.extends<Behaviour>();
    type.field("text", &InputField::text);
}

void Button::describe(base::TypeBuilder<Button>& type) { type.extends<Behaviour>(); }

}  // namespace host::ui

/*
 * Describes four UI controls to the type builder, each as a Behaviour, with field names tied to
 * the members that hold the control's state.
 */
#include "host/ui/controls.h"

#include "base/type_builder.h"

namespace host::ui {

void InputField::describe(base::TypeBuilder<InputField>& type) {
    type.extends<Behaviour>();
    type.field("text", &InputField::text);
}

// Adds no field, so onClick is not part of the description.
void Button::describe(base::TypeBuilder<Button>& type) { type.extends<Behaviour>(); }

void Dropdown::describe(base::TypeBuilder<Dropdown>& type) {
    type.extends<Behaviour>();
    type.field("value", &Dropdown::value);
    type.field("options", &Dropdown::options);
}

void Slider::describe(base::TypeBuilder<Slider>& type) {
    type.extends<Behaviour>();
    type.field("value", &Slider::value);
    type.field("minValue", &Slider::minValue);
    type.field("maxValue", &Slider::maxValue);
}

}  // namespace host::ui

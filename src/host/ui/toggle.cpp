#include "host/ui/toggle.h"

#include "base/type_builder.h"

namespace host::ui {

void Toggle::setIsOn(bool on) {
    if (on == _isOn) return;
    _isOn = on;
    if (onValueChanged) onValueChanged(on);
}

void Toggle::describe(base::TypeBuilder<Toggle>& type) {
    type.extends<Behaviour>();
    type.field("isOn", &Toggle::_isOn);
}

}  // namespace host::ui

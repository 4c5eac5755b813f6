#pragma once

#include <functional>

#include "host/scene/behaviour.h"

namespace host::ui {

/// A switch of the UI. It keeps whether it is on and tells a listener of each change. Main thread.
class Toggle : public Behaviour {
public:
    bool isOn() const { return _isOn; }
    /// Tells `onValueChanged` when the state changes.
    void setIsOn(bool on);

    std::function<void(bool on)> onValueChanged;

    static void describe(base::TypeBuilder<Toggle>& type);

private:
    bool _isOn = true;
};

}  // namespace host::ui

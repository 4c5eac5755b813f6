#pragma once

#include <string>

#include "base/delegate.h"
#include "host/scene/behaviour.h"

namespace host::ui {

/// A text that the user types. The host keeps the text. Main thread.
class InputField : public Behaviour {
public:
    std::string text;
    static void describe(base::TypeBuilder<InputField>& type);
};

/// A button; `click` stands for the user's press. Main thread.
class Button : public Behaviour {
public:
    base::Multicast<> onClick;
    /// Tells `onClick`, as a press and release on the button would.
    void click() { onClick(); }

    static void describe(base::TypeBuilder<Button>& type);
};

}  // namespace host::ui

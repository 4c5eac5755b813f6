#pragma once

#include <string>
#include <vector>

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

/// A choice among option texts; the host keeps the chosen index.
class Dropdown : public Behaviour {
public:
    int value = 0;
    std::vector<std::string> options;
    static void describe(base::TypeBuilder<Dropdown>& type);
};

/// A value on a bar between two ends; the host keeps the value.
class Slider : public Behaviour {
public:
    float value = 0;
    float minValue = 0;
    float maxValue = 1;
    static void describe(base::TypeBuilder<Slider>& type);
};

}  // namespace host::ui

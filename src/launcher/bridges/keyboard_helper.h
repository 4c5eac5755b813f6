/*
 * Passes the input fields' requests to open, close and query the keyboard on to the GUI stage's
 * single soft keyboard, and keeps no state of its own.
 */
#pragma once

#include <string>

#include "host/gui/soft_keyboard.h"

namespace ILBridge {

/// The GUI stage's soft keyboard, for the hot-update code's input fields. Main thread.
class KeyboardHelper {
public:
    static void Open(const std::string& text, bool autocorrection, bool multiline, bool secure, bool alert,
                     const std::string& textPlaceholder, int keyboardType, bool hideInput) {
        // The field names keep the flags apart: four bools stand in a row, and a swapped pair
        // would still compile. C++ wants the names in the order in which the fields are declared.
        host::gui::softKeyboard().open({.text = text,
                                        .autocorrection = autocorrection,
                                        .multiline = multiline,
                                        .secure = secure,
                                        .alert = alert,
                                        .textPlaceholder = textPlaceholder,
                                        .keyboardType = keyboardType,
                                        .hideInput = hideInput});
    }
    static void Close() { host::gui::softKeyboard().close(); }
    static bool isKeyboardEnter() { return host::gui::softKeyboard().isEnterPressed(); }
};

}  // namespace ILBridge

#pragma once

#include <optional>
#include <string>

#include "base/ordered_map.h"

namespace host::gui {

/// What a caller asks of the soft keyboard.
struct KeyboardRequest {
    std::string text;
    bool autocorrection = true;
    bool multiline = false;
    bool secure = false;
    bool alert = false;
    std::string textPlaceholder;
    int keyboardType = 0;
    bool hideInput = false;
};

/// The GUI stage's soft keyboard. A device's user types and submits; here the player or a test does. Main thread.
class SoftKeyboard {
public:
    /// Shows the keyboard with the request's text; a new request replaces the one that is open.
    void open(KeyboardRequest request);
    void close();

    bool isOpen() const { return _open; }
    const KeyboardRequest& request() const { return _request; }
    /// What is typed so far.
    std::string text;

    /// The user pressed enter: the keyboard closes with its text.
    void submit();
    /// Whether enter ended the last opening; a new opening clears it.
    bool isEnterPressed() const { return _enterPressed; }

private:
    KeyboardRequest _request;
    bool _open = false;
    bool _enterPressed = false;
};

SoftKeyboard& softKeyboard();

/// The toolkit's translation table: by package, the text of each item key. Absent until somebody fills it.
using TranslationTable = base::OrderedMap<std::string, base::OrderedMap<std::string, std::string>>;
std::optional<TranslationTable>& translations();

}  // namespace host::gui

/*
 * Keeps the state of one shared on-screen keyboard, opened with a request and ended by close or
 * submit, and one shared, optional translation table.
 */
#include "host/gui/soft_keyboard.h"

#include "base/immortal.h"

namespace host::gui {

void SoftKeyboard::open(KeyboardRequest request) {
    // Copied before the move below empties request.
    text = request.text;
    _request = std::move(request);
    _open = true;
    _enterPressed = false;
}

void SoftKeyboard::close() { _open = false; }

void SoftKeyboard::submit() {
    if (!_open) return;
    _open = false;
    _enterPressed = true;
}

SoftKeyboard& softKeyboard() {
    static base::Immortal<SoftKeyboard> keyboard;
    return *keyboard;
}

std::optional<TranslationTable>& translations() {
    static base::Immortal<std::optional<TranslationTable>> table;
    return *table;
}

}  // namespace host::gui

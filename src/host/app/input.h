#pragma once

#include <bitset>

#include "host/math/vector.h"

namespace host {

enum class Key { Escape, Space, Enter, PrimaryButton, Count };

/// Keys and the pointer, fed by the player or by a test. Main thread.
class Input {
public:
    Vec2 pointerPosition;         ///< In pixels from the bottom left.
    float actionsPerSecond = 10;  ///< Of the UI input module. Stored only.

    /// True during the first frame after the press.
    bool wentDown(Key key) const { return _wentDown[static_cast<std::size_t>(key)]; }
    void press(Key key) { _pressed[static_cast<std::size_t>(key)] = true; }

private:
    friend class FrameLoop;
    void beginFrame() { _wentDown = std::exchange(_pressed, {}); }

    std::bitset<static_cast<std::size_t>(Key::Count)> _pressed, _wentDown;
};

Input& input();

}  // namespace host

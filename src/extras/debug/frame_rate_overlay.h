#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "host/scene/behaviour.h"

namespace host::gui {
class TextField;
}

/// Shows the measured frames per second in the top-left corner of the GUI root. It starts deactivated: game code
/// activates its scene object to start measuring. A library of its own below the launcher, which creates it. Main
/// thread.
class IMFPS : public host::Behaviour {
public:
    /// The live overlay, or null.
    static inline IMFPS* instance = nullptr;

    std::int32_t fps = 0;  ///< The last measurement.
    float interval = 1;    ///< The measuring window, in seconds of real time.
    /// Set by the bridge that creates the overlay; the overlay never calls it.
    std::function<void()> onClick;

    const std::shared_ptr<host::gui::TextField>& text() const { return _text; }

    static void describe(base::TypeBuilder<IMFPS>& type);

protected:
    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    std::int32_t _fps = 0;
    std::string _fpsStr;
    float _nextTime = 0;
    std::int32_t _frames = 0;
    std::shared_ptr<host::gui::TextField> _text;
};

namespace ovix::debug {

/// Makes the overlay known by name. Calling it again does nothing.
void registerFrameRateOverlay();

}  // namespace ovix::debug

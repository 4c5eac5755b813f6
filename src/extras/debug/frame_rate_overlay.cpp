/*
 * Counts updates over a window of real time and shows the resulting rate in a text field,
 * rewriting it when the number changes.
 */
#include "extras/debug/frame_rate_overlay.h"

#include "base/module.h"
#include "base/number.h"
#include "base/type_builder.h"
#include "host/app/clock.h"
#include "host/gui/leaf_widgets.h"
#include "host/gui/root.h"
#include "host/scene/scene_object.h"

void IMFPS::describe(base::TypeBuilder<IMFPS>& type) {
    type.extends<host::Behaviour>();
    type.field("interval", &IMFPS::interval);
}

void IMFPS::onCreate() {
    // Switched off at once, so that the window opens in `onFirstFrame` after activation.
    sceneObject().setActive(false);
    instance = this;
    _text = std::make_shared<host::gui::TextField>();
    _text->color = {1, 1, 1, 1};
    _text->x = 30;
    _text->y = 20;
    _text->setSize(32, 32);
    host::gui::Root::inst().addChild(_text);
}

void IMFPS::onFirstFrame() { _nextTime = host::clock().realTime() + interval; }

void IMFPS::onUpdate() {
    ++_frames;
    const float now = host::clock().realTime();
    if (now < _nextTime) return;
    // The divisor is the time since the window opened, not the nominal interval: 61 frames in 1.02
    // seconds give about 59.8.
    fps = base::saturate<std::int32_t>(static_cast<float>(_frames) / (now - _nextTime + interval));
    _frames = 0;
    _nextTime = now + interval;
    if (fps != _fps) {
        _fps = fps;
        _fpsStr = std::to_string(_fps);
        _text->setText(_fpsStr);
    }
}

void IMFPS::onDestroy() {
    // A newer overlay may have taken `instance` over, and its entry must stay.
    if (instance == this) instance = nullptr;
}

namespace ovix::debug {

void registerFrameRateOverlay() {
    base::Module::once("frame_rate_overlay", [](base::Module& module) { module.add<IMFPS>(); });
}

}  // namespace ovix::debug

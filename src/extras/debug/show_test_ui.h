#pragma once

#include "host/scene/behaviour.h"
#include "host/ui/controls.h"
#include "host/ui/text.h"
#include "host/ui/toggle.h"

namespace ovix::extras {

/// The render debug panel: its controls' handlers change the settings of the system's own render pipeline, and do
/// nothing under another. Main thread.
class ShowTestUI : public host::Behaviour {
public:
    host::Ref<host::ui::Text> m_pResolutionText;

    /// Switches the aerial perspective of the current basic effects.
    void Fog(const host::ui::Toggle& toggle);
    /// Replays every other frame while on.
    void FrameSkip(const host::ui::Toggle& toggle);
    /// Levels 0 to 2; other indices change nothing.
    void SoftShadow(const host::ui::Dropdown& dropdown);
    /// The directional shadow atlas takes the chosen option's size in pixels.
    void ShadowSize(const host::ui::Dropdown& dropdown);
    /// Shows the value only; the resolution stays.
    void Resolutions(const host::ui::Slider& slider);
    void OnBloom(const host::ui::Toggle&) {}
    void DepthFeild(const host::ui::Toggle&) {}

    static void describe(base::TypeBuilder<ShowTestUI>& type);
};

}  // namespace ovix::extras

#pragma once

#include "host/scene/behaviour.h"

namespace ovix::render {

/// Turns its object about the world's vertical axis. Main thread.
class LightAutoRote final : public host::Behaviour {
public:
    float m_fRoteSpeed = 0;  ///< Degrees per second.

    static void describe(base::TypeBuilder<LightAutoRote>& type);

private:
    void onUpdate() override;
};

}  // namespace ovix::render

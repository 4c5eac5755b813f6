#pragma once

#include "host/scene/behaviour.h"

namespace ovix::extras {

/// Turns its object by `EulerAngles` degrees a second. Main thread.
class RotateSelf : public host::Behaviour {
public:
    host::Vec3 EulerAngles{0};
    bool IgnoreTimeScale = false;

    static void describe(base::TypeBuilder<RotateSelf>& type);

private:
    void onUpdate() override;
};

}  // namespace ovix::extras

#pragma once

#include "host/scene/behaviour.h"

namespace Game {

/// Moves the loading bar. As a behaviour it only removes its own scene object, in its first frame. Main thread.
class LoadingHelper : public host::Behaviour {
public:
    /// From 0 to 1.
    static void setProgress(float fProgress);

    static void describe(base::TypeBuilder<LoadingHelper>& type);

protected:
    void onFirstFrame() override;
};

}  // namespace Game

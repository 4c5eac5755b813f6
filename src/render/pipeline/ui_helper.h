#pragma once

#include "host/gfx/camera.h"

namespace ovix::render::Engine::util {

/// Sets the GUI toolkit's stage camera up as the pipeline's overlay camera. The launcher calls it. Main thread.
class UIHelper {
public:
    /// `overLay` is not read.
    static void updatePipelineEnv(const host::Ref<host::gfx::Camera>& guiCamera, bool overLay);
    /// Without `guiCamera` the stage camera is taken; without that, an error is logged. `camera` and `overLay` are
    /// not read.
    static void updatePipelineEnv2Camera(const host::Ref<host::gfx::Camera>& camera,
                                         const host::Ref<host::gfx::Camera>& guiCamera, bool overLay);
};

}  // namespace ovix::render::Engine::util

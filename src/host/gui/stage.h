#pragma once

#include "host/gfx/camera.h"

namespace host::gui {

/// The camera through which the GUI root is drawn, over whatever the other cameras drew: after the render pipeline
/// in every frame, into the camera's output, with plain rectangles, bars and FreeType text. Main thread.
class StageCamera {
public:
    static constexpr const char* objectName = "Stage Camera";

    /// Makes the stage camera, unless it exists, on an object that outlasts scene loads, and starts drawing.
    static Ref<gfx::Camera> checkMainCamera();
    /// Empty until `checkMainCamera`, or once its object is gone.
    static Ref<gfx::Camera> main();

    /// Draws the tree under the root into the camera's output now. Nothing is drawn when the font cannot be read;
    /// that is logged once.
    static void draw(const gfx::Camera& camera);
};

}  // namespace host::gui

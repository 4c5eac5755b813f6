#pragma once

#include "host/math/color.h"
#include "host/math/vector.h"

namespace host::ui {

/// One vertex of a UI mesh, in the element's local space.
struct UIVertex {
    Vec3 position{0};
    Color32 color{255, 255, 255, 255};
    Vec2 uv0{0};
    Vec4 uv1{0};  ///< A second channel that shaders may read, such as an atlas cell.

    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

}  // namespace host::ui

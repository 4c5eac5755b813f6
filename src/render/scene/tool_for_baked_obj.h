#pragma once

#include <string>
#include <vector>

#include "host/gfx/renderer.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// On a baked object: switches shadow casting and receiving of the renderers under it, for authoring tools and game
/// code. Main thread.
class ToolForBakedObj final : public host::Behaviour {
public:
    using ShadowCastingMode = host::gfx::ShadowCastingMode;

    ShadowCastingMode m_nShadowCastingMode = ShadowCastingMode::On;
    bool m_bReceiveShadows = true;
    std::vector<std::string> m_ExceptList;  ///< A renderer whose object name holds one of these keeps its settings.

    /// Applies both settings to the renderers of the object and its active children.
    void ChangeShadowState();

    static void describe(base::TypeBuilder<ToolForBakedObj>& type);
};

}  // namespace ovix::render

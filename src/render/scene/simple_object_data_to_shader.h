#pragma once

#include <vector>

#include "host/gfx/renderer.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// Gives every renderer of a list its own colour and angle in a property block. Main thread.
class SimpleObjectDataToShader final : public host::Behaviour {
public:
    host::Color m_MaterialColor = host::colors::white;
    float m_fAngle = 0;
    std::vector<host::Ref<host::gfx::Renderer>> m_AllRendererList;

    /// Replaces the block of each live renderer of the list, whoever set it.
    void SetData();
    void ClearData();

    static void describe(base::TypeBuilder<SimpleObjectDataToShader>& type);

private:
    void onEnable() override { SetData(); }
};

}  // namespace ovix::render

#pragma once

#include <vector>

#include "host/gfx/renderer.h"
#include "host/gfx/shader_values.h"
#include "host/scene/behaviour.h"

namespace ovix::render {

/// Gives every renderer of a list its own values in a property block, so that props can share one material (and be
/// instanced) and still differ. Main thread.
class ScenePropsInstanceDataToShader final : public host::Behaviour {
public:
    host::Color m_MaterialColor = host::colors::white;
    float m_MaterialColorMultiplier = 1;
    host::Color m_InShadowColor = host::colors::black;
    float m_InShadowColorMultiplier = 1;
    float m_fDarkAreaReduce_StartPos = 0;
    float m_fDarkAreaReduce_Range = 2;
    host::Color m_GradientColor_1{1, 0, 0, 1};
    host::Color m_GradientColor_2{0, 1, 0, 1};
    float m_fGradientValue = 0.5f;
    host::Vec4 m_GradientByPos{};
    std::vector<host::Ref<host::gfx::Renderer>> m_AllRendererList;

    /// Replaces the block of each live renderer of the list, whoever set it.
    void SetData();
    void ClearData();

    static void describe(base::TypeBuilder<ScenePropsInstanceDataToShader>& type);

private:
    void onEnable() override { SetData(); }
};

}  // namespace ovix::render

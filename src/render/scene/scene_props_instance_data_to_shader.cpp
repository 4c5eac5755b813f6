/*
 * Copies a component's colours, multipliers and gradient settings into one property block and
 * gives it to the listed renderers. Enabling the component pushes the values; a field changed or a
 * renderer added later has no effect until SetData runs again. ClearData swaps in an empty block
 * and leaves the fields as they are.
 */
#include "render/scene/scene_props_instance_data_to_shader.h"

#include "base/type_builder.h"
#include "render/scene/renderer_list.h"

namespace ovix::render {

void ScenePropsInstanceDataToShader::SetData() {
    renderer_list::setBlocks(m_AllRendererList, [this](host::gfx::PropertyBlock& block) {
        // The one constant in the block; the other entries copy a field and are named after it
        // plus "_GPUIns". ClearData's empty block lacks this 1 too.
        block.setFloat("m_DataFromScript_GPUIns", 1);
        block.setColor("m_MaterialColor_GPUIns", m_MaterialColor);
        block.setFloat("m_MaterialColorMultiplier_GPUIns", m_MaterialColorMultiplier);
        block.setColor("m_InShadowColor_GPUIns", m_InShadowColor);
        block.setFloat("m_InShadowColorMultiplier_GPUIns", m_InShadowColorMultiplier);
        block.setFloat("m_fDarkAreaReduce_StartPos_GPUIns", m_fDarkAreaReduce_StartPos);
        block.setFloat("m_fDarkAreaReduce_Range_GPUIns", m_fDarkAreaReduce_Range);
        block.setColor("m_GradientColor_1_GPUIns", m_GradientColor_1);
        block.setColor("m_GradientColor_2_GPUIns", m_GradientColor_2);
        block.setFloat("m_fGradientValue_GPUIns", m_fGradientValue);
        block.setVector("m_GradientByPos_GPUIns", m_GradientByPos);
    });
}

void ScenePropsInstanceDataToShader::ClearData() { renderer_list::clearBlocks(m_AllRendererList); }

void ScenePropsInstanceDataToShader::describe(base::TypeBuilder<ScenePropsInstanceDataToShader>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ScenePropsInstanceDataToShader, m_MaterialColor, m_MaterialColorMultiplier, m_InShadowColor,
                m_InShadowColorMultiplier, m_fDarkAreaReduce_StartPos, m_fDarkAreaReduce_Range, m_GradientColor_1,
                m_GradientColor_2, m_fGradientValue, m_GradientByPos, m_AllRendererList);
}

}  // namespace ovix::render

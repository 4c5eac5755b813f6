/*
 * Passes a colour and an angle to the listed renderers through one shared property block, on
 * enabling and whenever SetData is called; later field changes need another call.
 */
#include "render/scene/simple_object_data_to_shader.h"

#include "base/type_builder.h"
#include "render/scene/renderer_list.h"

namespace ovix::render {

void SimpleObjectDataToShader::SetData() {
    renderer_list::setBlocks(m_AllRendererList, [this](host::gfx::PropertyBlock& block) {
        block.setColor("m_MaterialColor_KVPSimpleObject", m_MaterialColor);
        block.setFloat("m_fAngle_KVPSimpleObject", m_fAngle);
    });
}

// The fields keep their values, so SetData can restore the block afterwards.
void SimpleObjectDataToShader::ClearData() { renderer_list::clearBlocks(m_AllRendererList); }

void SimpleObjectDataToShader::describe(base::TypeBuilder<SimpleObjectDataToShader>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, SimpleObjectDataToShader, m_MaterialColor, m_fAngle, m_AllRendererList);
}

}  // namespace ovix::render

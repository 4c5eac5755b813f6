#include "extras/debug/test_tools.h"

#include "base/type_builder.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"

namespace ovix::extras {

void TestTools::SetAllChildModelToShadowMaterial() {
    for (const auto& renderer : sceneObject().getComponentsInChildren<host::gfx::MeshRenderer>()) {
        if (renderer->materials.empty())
            renderer->materials.push_back(m_pShadowMaterial);
        else
            renderer->materials.front() = m_pShadowMaterial;
    }
}

void TestTools::SetAllChildModelShadowCasterState() {
    for (const auto& renderer : sceneObject().getComponentsInChildren<host::gfx::MeshRenderer>())
        renderer->shadowCastingMode = m_nShadowCastingMode;
}

void TestTools::describe(base::TypeBuilder<TestTools>& type) {
    type.extends<host::Behaviour>();
    type.field("m_pShadowMaterial", &TestTools::m_pShadowMaterial);
    type.field("m_nShadowCastingMode", &TestTools::m_nShadowCastingMode);
}

}  // namespace ovix::extras

/*
 * Applies one shadow setup to a whole baked hierarchy: it walks the renderers under the object,
 * passes over those excepted by name, and overwrites both shadow settings on the rest.
 */
#include "render/scene/tool_for_baked_obj.h"

#include <algorithm>

#include "base/type_builder.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"

namespace ovix::render {

void ToolForBakedObj::ChangeShadowState() {
    for (const auto& renderer : sceneObject().getComponentsInChildren<host::gfx::Renderer>()) {
        const std::string& name = renderer->sceneObject().name();
        // The match is a case-sensitive substring test, so "Tree" also exempts "OldTree_02", and
        // an empty entry exempts every renderer.
        if (std::ranges::any_of(m_ExceptList,
                                [&](const std::string& part) { return name.find(part) != std::string::npos; }))
            continue;
        renderer->shadowCastingMode = m_nShadowCastingMode;
        renderer->receivesShadows = m_bReceiveShadows;
    }
}

void ToolForBakedObj::describe(base::TypeBuilder<ToolForBakedObj>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, ToolForBakedObj, m_nShadowCastingMode, m_bReceiveShadows, m_ExceptList);
}

}  // namespace ovix::render

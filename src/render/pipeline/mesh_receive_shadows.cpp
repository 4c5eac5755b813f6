/*
 * Finds the renderer on the component's own object and gives it a fresh property block that holds
 * the shadow choice as a signed integer.
 */
#include "render/pipeline/mesh_receive_shadows.h"

#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/gfx/renderer.h"
#include "host/scene/scene_object.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId KVP_ReceiveShadows = "KVP_ReceiveShadows";
};

const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

// A later change of `m_bReceiveShadows` reaches the renderer only when this is called again.
void MeshReceiveShadows::OnMeshReceiveShadows() {
    const host::Ref<host::gfx::Renderer> renderer = sceneObject().getComponent<host::gfx::Renderer>();
    if (!renderer) return host::logError(sceneObject().name() + " 没有Renderer组件！", this);
    host::gfx::PropertyBlock block;
    // 1 opts in and -1 opts out; 0 is never written.
    block.setInt(uniforms().KVP_ReceiveShadows, m_bReceiveShadows ? 1 : -1);
    renderer->setBlock(block);
}

void MeshReceiveShadows::describe(base::TypeBuilder<MeshReceiveShadows>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, MeshReceiveShadows, m_bReceiveShadows);
}

}  // namespace ovix::render

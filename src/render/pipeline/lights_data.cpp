#include "render/pipeline/lights_data.h"

#include <cmath>

#include "base/type_builder.h"
#include "host/app/log.h"
#include "host/gfx/renderer.h"

namespace ovix::render {

namespace {

struct Uniforms {
    host::gfx::PropertyId KVP_Branch_LightsPerObject = "KVP_Branch_LightsPerObject";
    host::gfx::PropertyId m_fOverlightProtectionValue = "m_fOverlightProtectionValue";
    host::gfx::PropertyId KVP_LockActorLightingAngle = "KVP_LockActorLightingAngle";
    host::gfx::PropertyId KVP_ReceiveShadows = "KVP_ReceiveShadows";
    host::gfx::Keyword OnGlobalReceiveShadows = "OnGlobalReceiveShadows";
};

const Uniforms& uniforms() {
    static const Uniforms names;
    return names;
}

constexpr float degreesToRadians = 0.017453292f;

}  // namespace

void LightsData::SetDataToShader() const {
    const Uniforms& names = uniforms();
    host::gfx::ShaderInputs& globals = host::gfx::globals();
    OnLightsPerObject(m_bLightsPerObject);
    if (globals.hasKeyword(names.OnGlobalReceiveShadows) != m_bAllMeshsReceiveShadowsForDefault)
        globals.setKeyword(names.OnGlobalReceiveShadows, m_bAllMeshsReceiveShadowsForDefault);
    globals.setFloat(names.m_fOverlightProtectionValue, m_fOverlightProtectionValue);
    const float angle = m_fLockActorLightingAngle * degreesToRadians;
    globals.setVector(names.KVP_LockActorLightingAngle, host::Vec4(std::sin(angle), std::cos(angle), 0, 0));
}

void LightsData::OnLightsPerObject(bool bOn) {
    host::gfx::globals().setInt(uniforms().KVP_Branch_LightsPerObject, bOn ? 1 : 0);
}

void LightsData::describe(base::TypeBuilder<LightsData>& type) {
    type.extends<base::Object>();
    OVIX_FIELDS(type, LightsData, m_bLightsPerObject, m_bAllMeshsReceiveShadowsForDefault, m_fOverlightProtectionValue,
                m_fLockActorLightingAngle);
}

void MeshReceiveShadows::OnMeshReceiveShadows() {
    const host::Ref<host::gfx::Renderer> renderer = sceneObject().getComponent<host::gfx::Renderer>();
    if (!renderer) return host::logError(sceneObject().name() + " 没有Renderer组件！", this);
    host::gfx::PropertyBlock block;
    block.setInt(uniforms().KVP_ReceiveShadows, m_bReceiveShadows ? 1 : -1);
    renderer->setBlock(block);
}

void MeshReceiveShadows::describe(base::TypeBuilder<MeshReceiveShadows>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, MeshReceiveShadows, m_bReceiveShadows);
}

}  // namespace ovix::render

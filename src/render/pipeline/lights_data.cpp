/*
 * Publishes the light settings as global shader values. SetDataToShader sends the whole block,
 * while the static OnLightsPerObject sends one switch alone, so Lighting can change it per camera
 * without a LightsData object. The last call decides what all shaders see.
 */
#include "render/pipeline/lights_data.h"

#include <cmath>

#include "base/type_builder.h"
#include "host/gfx/shader_values.h"
#include "host/math/scalar.h"

namespace ovix::render {

namespace {

struct Uniforms {
    host::gfx::PropertyId KVP_Branch_LightsPerObject = "KVP_Branch_LightsPerObject";
    host::gfx::PropertyId m_fOverlightProtectionValue = "m_fOverlightProtectionValue";
    host::gfx::PropertyId KVP_LockActorLightingAngle = "KVP_LockActorLightingAngle";
    host::gfx::Keyword OnGlobalReceiveShadows = "OnGlobalReceiveShadows";
};

// The names are set up once, on the first call, and shared by every later one.
const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

void LightsData::SetDataToShader() const {
    const Uniforms& ids = uniforms();
    host::gfx::ShaderInputs& globals = host::gfx::globals();
    OnLightsPerObject(m_bLightsPerObject);
    // The keyword is touched only when its state differs from the setting.
    if (globals.hasKeyword(ids.OnGlobalReceiveShadows) != m_bAllMeshsReceiveShadowsForDefault)
        globals.setKeyword(ids.OnGlobalReceiveShadows, m_bAllMeshsReceiveShadowsForDefault);
    globals.setFloat(ids.m_fOverlightProtectionValue, m_fOverlightProtectionValue);
    const float angle = m_fLockActorLightingAngle * host::degreesToRadians;
    // Sends sine and cosine of the angle, converted from degrees: 90 gives about 1 and 0.
    globals.setVector(ids.KVP_LockActorLightingAngle, host::Vec4(std::sin(angle), std::cos(angle), 0, 0));
}

void LightsData::OnLightsPerObject(bool bOn) {
    host::gfx::globals().setInt(uniforms().KVP_Branch_LightsPerObject, bOn ? 1 : 0);
}

void LightsData::describe(base::TypeBuilder<LightsData>& type) {
    type.extends<base::Object>();
    OVIX_FIELDS(type, LightsData, m_bLightsPerObject, m_bAllMeshsReceiveShadowsForDefault, m_fOverlightProtectionValue,
                m_fLockActorLightingAngle);
}

}  // namespace ovix::render

/*
 * Publishes the fog and shadow-colour parameters as global shader values. Each SendDataToShader
 * writes its own group of globals through one shared table of property ids, so the two effects do
 * not overwrite each other. The profile puts both effects in a list for its base class, which
 * handles them together.
 */
#include "render/effects/basic_effects.h"

#include "base/type_builder.h"
#include "host/gfx/shader_values.h"

namespace ovix::render {
namespace {

struct Uniforms {
    host::gfx::PropertyId onAerialPerspective{"KVP_Branch_OnAerialPerspective"};
    host::gfx::PropertyId distance{"m_fAerialPerspectiveDistance_CartoonShader"};
    host::gfx::PropertyId beginDepth{"m_fAerialPerspectiveBeginDepth_CartoonShader"};
    host::gfx::PropertyId blackIntensity{"m_fAerialBlackIntensity_CartoonShader"};
    host::gfx::PropertyId fogColor{"m_AerialPerspectiveColor_CartoonShader"};
    host::gfx::PropertyId shadowColor{"m_ShadowColor_CartoonShader"};
    host::gfx::PropertyId backLighting{"KVP_BackLightingAddColor"};
    host::gfx::PropertyId lightAndDarkLine{"KVP_LightAndDarkLineColor"};
};

// The ids are built on the first call, not at static initialisation, and then reused.
const Uniforms& uniforms() {
    static const Uniforms ids;
    return ids;
}

}  // namespace

void AerialPerspective::SendDataToShader() {
    auto& globals = host::gfx::globals();
    // The flag goes out as 1 or 0. The other values are sent even when the effect is off.
    globals.setFloat(uniforms().onAerialPerspective, m_bIsActive ? 1.0f : 0.0f);
    globals.setFloat(uniforms().distance, m_fDistance);
    globals.setFloat(uniforms().beginDepth, m_fBeginDepth);
    globals.setFloat(uniforms().blackIntensity, m_fBlackIntensity);
    globals.setColor(uniforms().fogColor, m_Color);
}

void ShadowColorEffect::SendDataToShader() {
    auto& globals = host::gfx::globals();
    globals.setColor(uniforms().shadowColor, m_RealTimeShadowColor);
    globals.setColor(uniforms().backLighting, m_BackLightingAddColor);
    globals.setColor(uniforms().lightAndDarkLine, m_LightAndDarkLineColor);
}

// Called here because the two effect members do not exist yet while the base constructor runs.
BasicEffectsData::BasicEffectsData() { SetValueZero(); }

void BasicEffectsData::InitAllVelmirEffectsList() { fillList({&m_pShadowColorEffect, &m_pAerialPerspective}); }

void BasicEffects::describe(base::TypeBuilder<BasicEffects>& type) {
    type.extends<host::Behaviour>();
    OVIX_FIELDS(type, BasicEffects, m_pBasicEffectsData);
}

}  // namespace ovix::render
